-- PKG_GLOBALS, the members the session adds to those of 030_pkg_globals.sql: the program
-- version, the online work month, the first month of the accounting year, the month lock of
-- month-closing operations, the kinds of the current operation, the debug switch, the journal
-- rebuild flags, the text separator and the check of the user's constants. Package state lives
-- in the session settings PKG_GLOBALS.<NAME> (pkg_globals_put / pkg_globals_get).

CREATE FUNCTION pkg_globals_set_exe_version(INOUT qox_result integer, p_versiune varchar)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_globals_put('EXE_VERSION', p_versiune);
    UPDATE qormadmin.utilizator SET versiune_exe = p_versiune
     WHERE codutilizator = pkg_globals_get('USERID')::bigint;
END;
$$;

CREATE FUNCTION pkg_globals_setlunalucruaplonline(INOUT qox_result integer, p_an integer,
                                                  p_luna integer, p_master integer)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_globals_setlunalucru(NULL, p_an, p_luna, p_master);
    UPDATE qormadmin.utilizator SET anlucru = p_an, lunalucru = p_luna
     WHERE codutilizator = pkg_globals_get('USERID')::bigint;
END;
$$;

CREATE FUNCTION pkg_globals_set_luna_start_an_contabil(INOUT qox_result integer, p_luna integer)
LANGUAGE sql AS $$ SELECT pkg_globals_put('LUNA_START_AN_CONTABIL', p_luna::text); SELECT qox_result; $$;

-- The month lock: the holder's last locked month, or (0, 0).
CREATE FUNCTION pkg_globals_getanlunablocata(INOUT qox_result integer, INOUT p_an integer,
                                             INOUT p_luna integer)
LANGUAGE sql STABLE AS $$
    SELECT NULL::integer, coalesce(max(an), 0), coalesce(max(luna), 0)
      FROM blocajluna WHERE userid = pkg_globals_get('USERID')::bigint;
$$;

-- (0, 0) releases the caller's lock.
CREATE FUNCTION pkg_globals_setanlunablocata(INOUT qox_result integer, p_an integer,
                                             p_luna integer)
LANGUAGE plpgsql AS $$
DECLARE
    v_user bigint := coalesce(pkg_globals_get('USERID')::bigint, 0);
BEGIN
    IF coalesce(p_an, 0) = 0 AND coalesce(p_luna, 0) = 0 THEN
        DELETE FROM blocajluna WHERE userid = v_user;
    ELSE
        INSERT INTO blocajluna (userid, an, luna) VALUES (v_user, p_an, p_luna)
        ON CONFLICT (userid) DO UPDATE SET an = excluded.an, luna = excluded.luna;
    END IF;
END;
$$;

-- 1 when the caller may hold the lock up to that month (nobody else holds one), else 0.
CREATE FUNCTION pkg_globals_tryacquireblocaj(an integer, luna integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_user bigint := coalesce(pkg_globals_get('USERID')::bigint, 0);
BEGIN
    LOCK TABLE blocajluna IN SHARE ROW EXCLUSIVE MODE;
    IF EXISTS (SELECT 1 FROM blocajluna WHERE userid <> v_user) THEN
        RETURN 0;
    END IF;
    PERFORM pkg_globals_setanlunablocata(NULL, an, luna);
    RETURN 1;
END;
$$;

CREATE FUNCTION pkg_globals_settipintrare(INOUT qox_result integer, p_tip integer)
LANGUAGE sql AS $$ SELECT pkg_globals_put('TIPINTRARE', p_tip::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_settipiesire(INOUT qox_result integer, p_tip integer)
LANGUAGE sql AS $$ SELECT pkg_globals_put('TIPIESIRE', p_tip::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_gettipiesire(INOUT qox_result integer, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_get('TIPIESIRE')::integer; $$;

CREATE FUNCTION pkg_globals_settipcomanda(INOUT qox_result integer, p_tip integer)
LANGUAGE sql AS $$ SELECT pkg_globals_put('TIPCOMANDA', p_tip::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_settipoferta(INOUT qox_result integer, p_tip integer)
LANGUAGE sql AS $$ SELECT pkg_globals_put('TIPOFERTA', p_tip::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_settipdoccasabanca(INOUT qox_result integer, p_tip integer,
                                               p_cod bigint)
LANGUAGE sql AS $$
    SELECT pkg_globals_put('TIPDOCCASABANCA', p_tip::text);
    SELECT pkg_globals_put('CODDOCCASABANCA', p_cod::text);
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_globals_settipmiscareinterna(INOUT qox_result integer, p_tip integer)
LANGUAGE sql AS $$ SELECT pkg_globals_put('TIPMISCAREINTERNA', p_tip::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_setdebugmode(INOUT qox_result integer, p_on boolean)
LANGUAGE sql AS $$ SELECT pkg_globals_put('DEBUGMODE', CASE WHEN p_on THEN '1' ELSE '0' END); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_cleardebugliste(INOUT qox_result integer DEFAULT NULL)
LANGUAGE sql AS $$ SELECT pkg_globals_put('DEBUGLISTE', NULL); SELECT qox_result; $$;

-- 0 when nobody else rebuilds the journal of that kind.
CREATE FUNCTION pkg_globals_flag_ok_refacerejurnal(INOUT qox_result integer, p_tip integer)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM jurnrefac
     WHERE tip = p_tip AND userid <> coalesce(pkg_globals_get('USERID')::bigint, 0);
$$;

-- Kind 0 (the forced unlock, allowed when nobody else works in the month) clears every
-- user's rows of that kind; other kinds clear the caller's own.
CREATE FUNCTION pkg_globals_clearflag_refacerejurnal(INOUT qox_result integer, p_tip integer)
LANGUAGE sql AS $$
    DELETE FROM jurnrefac
     WHERE tip = p_tip AND (p_tip = 0 OR userid = coalesce(pkg_globals_get('USERID')::bigint, 0));
    SELECT qox_result;
$$;

-- A value above 0 marks the caller as rebuilding the journal of that kind; 0 clears the marks.
CREATE FUNCTION pkg_globals_set_jurnrefac_flg(INOUT qox_result integer, p_valoare integer)
LANGUAGE plpgsql AS $$
DECLARE
    v_user bigint := coalesce(pkg_globals_get('USERID')::bigint, 0);
BEGIN
    IF coalesce(p_valoare, 0) = 0 THEN
        DELETE FROM jurnrefac WHERE userid = v_user;
    ELSE
        INSERT INTO jurnrefac (userid, tip, anluna)
        VALUES (v_user, p_valoare, coalesce(pkg_globals_get('ANLUCRU')::integer, 0) * 12
                                   + coalesce(pkg_globals_get('LUNALUCRU')::integer, 0))
        ON CONFLICT DO NOTHING;
    END IF;
END;
$$;

CREATE FUNCTION pkg_globals_setseparator(INOUT qox_result integer, p_separator varchar)
LANGUAGE sql AS $$ SELECT pkg_globals_put('SEPARATOR', p_separator); SELECT qox_result; $$;

-- The check of the user's constants at log-on: the stand-in's per-user values need no refresh.
CREATE FUNCTION pkg_globals_check_constante_user(INOUT qox_result integer DEFAULT NULL)
LANGUAGE sql AS $$ SELECT qox_result; $$;
