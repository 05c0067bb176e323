-- PKG_GLOBALS: the session's globals that server code reads (user, company, sub-unit, work
-- month, the document being printed). Package state lives in session settings named
-- PKG_GLOBALS.<NAME>. Member PKG_GLOBALS.M is the function PKG_GLOBALS_M whose first argument
-- is the result slot (passed NULL) and whose value is the column QOX_RESULT. Callers: the login
-- and the pooled connections (PrepareConnectionSession), the alert and job runners
-- (SETUSERID), printing (SET_RECID_DOC_LISTARE, read back by lists through the setting), and
-- SQL texts that call GETSUBUNITATE, GETANLUCRU, GETLUNALUCRU. A member without arguments takes
-- one unused argument (default NULL), since SQL texts call it as PKG_GLOBALS_M(NULL, NULL).

CREATE FUNCTION pkg_globals_put(p_name varchar, p_value text) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('PKG_GLOBALS.' || p_name, coalesce(p_value, ''), false);
$$;

CREATE FUNCTION pkg_globals_get(p_name varchar) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('PKG_GLOBALS.' || p_name, true), '');
$$;

CREATE FUNCTION pkg_globals_setuserid(INOUT qox_result integer, p_userid bigint)
LANGUAGE sql AS $$ SELECT pkg_globals_put('USERID', p_userid::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_getuserid(INOUT qox_result bigint, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_get('USERID')::bigint; $$;

CREATE FUNCTION pkg_globals_setusername(INOUT qox_result integer, p_name varchar)
LANGUAGE sql AS $$ SELECT pkg_globals_put('USERNAME', p_name); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_getusername(INOUT qox_result varchar, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_get('USERNAME')::varchar; $$;

CREATE FUNCTION pkg_globals_setfirmaname(INOUT qox_result integer, p_name varchar)
LANGUAGE sql AS $$ SELECT pkg_globals_put('FIRMANAME', p_name); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_getfirmaname(INOUT qox_result varchar, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_get('FIRMANAME')::varchar; $$;

CREATE FUNCTION pkg_globals_setfirma_long_name(INOUT qox_result integer, p_name varchar)
LANGUAGE sql AS $$ SELECT pkg_globals_put('FIRMA_LONG_NAME', p_name); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_setcodfirma(INOUT qox_result integer, p_codfirma bigint)
LANGUAGE sql AS $$ SELECT pkg_globals_put('CODFIRMA', p_codfirma::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_setfirma_id(INOUT qox_result integer, p_idfirma varchar)
LANGUAGE sql AS $$ SELECT pkg_globals_put('FIRMA_ID', p_idfirma); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_setsubunitate(INOUT qox_result integer, p_subunit bigint)
LANGUAGE sql AS $$ SELECT pkg_globals_put('SUBUNITATE', p_subunit::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_getsubunitate(INOUT qox_result bigint, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT coalesce(pkg_globals_get('SUBUNITATE')::bigint, 1); $$;

CREATE FUNCTION pkg_globals_setsubunitate_doc(INOUT qox_result integer, p_subunit bigint)
LANGUAGE sql AS $$ SELECT pkg_globals_put('SUBUNITATE_DOC', p_subunit::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_getsubunitate_doc(INOUT qox_result bigint, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(pkg_globals_get('SUBUNITATE_DOC')::bigint, pkg_globals_get('SUBUNITATE')::bigint, 1);
$$;

-- The work month; p_master = 1 when the session runs on the master workstation.
CREATE FUNCTION pkg_globals_setlunalucru(INOUT qox_result integer, p_an integer, p_luna integer,
                                         p_master integer)
LANGUAGE plpgsql AS $$
BEGIN
    IF p_luna NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION '|Luna de lucru invalida: %|', p_luna;
    END IF;
    PERFORM pkg_globals_put('ANLUCRU', p_an::text);
    PERFORM pkg_globals_put('LUNALUCRU', p_luna::text);
    PERFORM pkg_globals_put('MASTER', coalesce(p_master, 0)::text);
END;
$$;

CREATE FUNCTION pkg_globals_setlunalucru_simpla(INOUT qox_result integer, p_an integer, p_luna integer)
LANGUAGE sql AS $$ SELECT pkg_globals_setlunalucru(NULL, p_an, p_luna, 0); $$;

CREATE FUNCTION pkg_globals_getanlucru(INOUT qox_result integer, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_get('ANLUCRU')::integer; $$;

CREATE FUNCTION pkg_globals_getlunalucru(INOUT qox_result integer, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_get('LUNALUCRU')::integer; $$;

-- The document being printed; lists read it back as the setting PKG_GLOBALS.RECID_DOC_LISTARE.
CREATE FUNCTION pkg_globals_set_recid_doc_listare(INOUT qox_result integer, p_recid bigint)
LANGUAGE sql AS $$ SELECT pkg_globals_put('RECID_DOC_LISTARE', p_recid::text); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_get_recid_doc_listare(INOUT qox_result bigint, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_get('RECID_DOC_LISTARE')::bigint; $$;

-- A free session value (the example member of the package).
CREATE FUNCTION pkg_globals_setx(INOUT qox_result integer, p_x varchar)
LANGUAGE sql AS $$ SELECT pkg_globals_put('X', p_x); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_getx(INOUT qox_result varchar, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_get('X')::varchar; $$;
