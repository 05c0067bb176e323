-- PKG_USERFIRME: the users' side of the session in the administration schema. The log-on
-- registers a session (SETUSERINFO, SETFIRMAACTIVA, SETUSERFIRME) and ends it (LOGOFF); the
-- session reads the user's group, default sub-unit, dedicated lists (filled into the caller's
-- TMP_ work tables), the company's lock and retail flags, the locked month, the count of
-- logged-on users and the service version. PKG_MESAJE gives the server date and the number of
-- unread administrator messages. Members follow the stand-in convention: the first argument is
-- the result slot, read back as QOX_RESULT.
SET search_path TO qormadmin, public;

CREATE FUNCTION pkg_userfirme_logoff(INOUT qox_result integer, p_userid bigint)
LANGUAGE sql AS $$
    UPDATE utilizator SET logat = 0, firmaactiva = NULL WHERE codutilizator = p_userid;
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_userfirme_getusergrup(INOUT qox_result bigint, p_userid bigint)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT codgruputilizator FROM utilizator WHERE codutilizator = p_userid), 0)::bigint;
$$;

-- The default sub-unit and work month of a user in a company.
CREATE FUNCTION pkg_userfirme_setuserfirme(INOUT qox_result integer, p_codfirma bigint,
                                           p_userid bigint, p_subunit bigint, p_an integer,
                                           p_luna integer)
LANGUAGE sql AS $$
    INSERT INTO subunitdef (codfirma, codutilizator, codsubunit, anlucru, lunalucru)
    VALUES (p_codfirma, p_userid, p_subunit, nullif(p_an, 0), nullif(p_luna, 0))
    ON CONFLICT (codfirma, codutilizator) DO UPDATE
        SET codsubunit = excluded.codsubunit,
            anlucru = coalesce(excluded.anlucru, subunitdef.anlucru),
            lunalucru = coalesce(excluded.lunalucru, subunitdef.lunalucru);
    SELECT qox_result;
$$;

-- Company roles exist on Oracle only; here every user works through the application's grants.
CREATE FUNCTION pkg_userfirme_setgrants(INOUT qox_result integer, p_username varchar,
                                        p_firma varchar)
LANGUAGE sql AS $$ SELECT qox_result; $$;

CREATE FUNCTION pkg_userfirme_setfirmaactiva(INOUT qox_result integer, p_userid bigint,
                                             p_codfirma bigint)
LANGUAGE sql AS $$
    UPDATE utilizator SET firmaactiva = p_codfirma WHERE codutilizator = p_userid;
    SELECT qox_result;
$$;

-- Registers the session of a user: workstation, program kind, company and sub-unit.
CREATE FUNCTION pkg_userfirme_setuserinfo(INOUT qox_result integer, p_username varchar,
                                          p_compname varchar, p_compip varchar,
                                          p_tipprogram integer, p_codfirma bigint,
                                          p_subunit bigint)
LANGUAGE sql AS $$
    UPDATE utilizator
       SET logat = 1, compname = p_compname, compip = p_compip, tipprogram = p_tipprogram,
           firmaactiva = nullif(p_codfirma, 0), codsubunit = p_subunit
     WHERE lower(username) = lower(p_username);
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_userfirme_get_firma_blocat(INOUT qox_result integer, p_codfirma bigint)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT blocat FROM firma WHERE codfirma = p_codfirma), 0);
$$;

CREATE FUNCTION pkg_userfirme_get_firma_isqoretail(INOUT qox_result integer, p_codfirma bigint)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT isqoretail FROM firma WHERE codfirma = p_codfirma), 0);
$$;

CREATE FUNCTION pkg_userfirme_get_lunafirma_blocat(INOUT qox_result integer, p_codfirma bigint)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT lunablocata FROM firma WHERE codfirma = p_codfirma), 0);
$$;

CREATE FUNCTION pkg_userfirme_lockLunaFirma(INOUT qox_result integer, p_codfirma bigint,
                                            p_valoare bigint)
LANGUAGE sql AS $$
    UPDATE firma SET lunablocata = p_valoare WHERE codfirma = p_codfirma;
    SELECT qox_result;
$$;

-- Users logged on in a company whose work month lies between the two month indexes.
CREATE FUNCTION pkg_userfirme_nruserilogatiluna(INOUT qox_result integer, p_codfirma bigint,
                                                p_curent integer, p_lucru integer)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM utilizator
     WHERE logat = 1 AND firmaactiva = p_codfirma
       AND anlucru * 12 + lunalucru BETWEEN least(p_curent, p_lucru) AND greatest(p_curent, p_lucru);
$$;

CREATE FUNCTION pkg_userfirme_getdefaultsubunit(INOUT qox_result bigint, p_userid bigint,
                                                p_codfirma bigint)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT codsubunit FROM subunitdef WHERE codutilizator = p_userid AND codfirma = p_codfirma),
        (SELECT codsubunit FROM restrictuser WHERE coduser = p_userid AND codfirma = p_codfirma),
        2)::bigint;
$$;

-- The version of the service schema, times 10000.
CREATE FUNCTION pkg_userfirme_getserviceversion(INOUT qox_result numeric, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT valoare FROM qo_setari WHERE cheie = 'SERVICE_VERSION'), '261100')::numeric;
$$;

-- The dedicated lists: each fills the caller's work table with the codes of one kind, or with
-- every code of the company when the user has none of that kind.
CREATE FUNCTION pkg_userfirme_umple_dedicate(p_userid bigint, p_codfirma bigint, p_kind char,
                                              p_tabela text, p_coloana text, p_toate text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('DELETE FROM pg_temp.%I', p_tabela);
    IF EXISTS (SELECT 1 FROM restrictcod
                WHERE coduser = p_userid AND codfirma = p_codfirma AND kind = p_kind) THEN
        EXECUTE format('INSERT INTO pg_temp.%I (%I) SELECT cod FROM qormadmin.restrictcod '
                       'WHERE coduser = $1 AND codfirma = $2 AND kind = $3 ORDER BY cod',
                       p_tabela, p_coloana)
            USING p_userid, p_codfirma, p_kind;
    ELSIF p_toate IS NOT NULL THEN
        EXECUTE format('INSERT INTO pg_temp.%I (%I) %s', p_tabela, p_coloana, p_toate);
    END IF;
END;
$$;

CREATE FUNCTION pkg_userfirme_getsubunitati(INOUT qox_result integer, p_userid bigint,
                                            p_codfirma bigint)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_userfirme_umple_dedicate(p_userid, p_codfirma, 'S', 'tmp_subunitdedicate',
        'codsubunit', format('SELECT codsubunit FROM %I.nsubunit ORDER BY codsubunit',
                             (SELECT lower(skemafirma) FROM qormadmin.firma WHERE codfirma = p_codfirma)));
END;
$$;

CREATE FUNCTION pkg_userfirme_getgestiuni(INOUT qox_result integer, p_userid bigint,
                                          p_codfirma bigint)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_userfirme_umple_dedicate(p_userid, p_codfirma, 'G', 'tmp_gestdedicate',
        'codgest', format('SELECT codgest FROM %I.ngest ORDER BY codgest',
                          (SELECT lower(skemafirma) FROM qormadmin.firma WHERE codfirma = p_codfirma)));
END;
$$;

CREATE FUNCTION pkg_userfirme_getconturi(INOUT qox_result integer, p_userid bigint,
                                         p_codfirma bigint)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_userfirme_umple_dedicate(p_userid, p_codfirma, 'C', 'tmp_conturidedicate',
                                         'codcont', NULL);
END;
$$;

CREATE FUNCTION pkg_userfirme_getclase(INOUT qox_result integer, p_userid bigint,
                                       p_codfirma bigint)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_userfirme_umple_dedicate(p_userid, p_codfirma, 'A', 'tmp_claseadedicate',
                                         'codclasea', NULL);
    PERFORM pkg_userfirme_umple_dedicate(p_userid, p_codfirma, 'P', 'tmp_clasepdedicate',
                                         'codclasep', NULL);
END;
$$;

CREATE FUNCTION pkg_mesaje_get_sysdate(INOUT qox_result timestamp, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT localtimestamp(0)::timestamp; $$;

CREATE FUNCTION pkg_mesaje_get_mesaje_noi(INOUT qox_result integer, p_username varchar,
                                          p_firma varchar)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM mesaje
     WHERE lower(username) = lower(p_username) AND citit = 0
       AND (skemafirma IS NULL OR upper(skemafirma) = upper(p_firma));
$$;

-- Stores the tokens of a certificate (encoded by the caller) with the expiry as a day number
-- (days since 30.12.1899).
CREATE FUNCTION pkg_userfirme_persistfieldst(INOUT qox_result integer, p_serie varchar,
                                             p_token varchar, p_refresh_token varchar,
                                             p_expira integer, p_extra varchar DEFAULT NULL)
LANGUAGE sql AS $$
    INSERT INTO efcr (field1, field3, field4, field5, field6)
    VALUES (trim(p_serie), p_extra, DATE '1899-12-30' + p_expira, p_token, p_refresh_token)
    ON CONFLICT (field1) DO UPDATE
       SET field3 = coalesce(excluded.field3, efcr.field3), field4 = excluded.field4,
           field5 = excluded.field5, field6 = excluded.field6;
    SELECT qox_result;
$$;

-- A user's new password, set by the user's own session (a role may change its own password).
CREATE FUNCTION pkg_userfirme_schimbaparola(INOUT qox_result integer, p_username varchar,
                                            p_parola varchar)
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', lower(p_username), p_parola);
    UPDATE utilizator SET forcenewpass = 0, data_parola = current_date
     WHERE upper(username) = upper(p_username);
END;
$$;

-- The identity a user sends mail with through a server: here the server's code when the user
-- may use it (every user may), else 0.
CREATE FUNCTION pkg_userfirme_getid1(INOUT qox_result integer, p_x integer, p_codservmail integer,
                                     p_username varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM utilizator WHERE lower(username) = lower(p_username))
                THEN p_codservmail ELSE 0 END;
$$;

CREATE FUNCTION pkg_userfirme_setgenerat(INOUT qox_result integer, p_pagina integer,
                                         p_codfirma bigint)
LANGUAGE sql AS $$
    UPDATE firma SET generat = CASE WHEN p_pagina > 0 THEN 1 ELSE generat END
     WHERE codfirma = p_codfirma;
    SELECT qox_result;
$$;
