-- PKG_SETLUNI: the company's work months. LUNI holds one row per month of the company's data
-- (INCHISA = 1 once the month is closed); the initial month is the first row, the maximum the
-- last, the current month the one SETLUNACURENTA stored (else the first month not closed).
-- SETLUNAINITIALA gives a session (a server job) its own initial month.

CREATE TABLE luni (
    an       integer NOT NULL,
    luna     integer NOT NULL CHECK (luna BETWEEN 1 AND 12),
    inchisa  integer NOT NULL DEFAULT 0,
    PRIMARY KEY (an, luna)
);

CREATE TABLE lunacurenta (
    unic  integer PRIMARY KEY DEFAULT 1 CHECK (unic = 1),
    an    integer NOT NULL,
    luna  integer NOT NULL
);

CREATE FUNCTION pkg_setluni_getlunainitiala(INOUT qox_result integer, INOUT p_an integer,
                                            INOUT p_luna integer)
LANGUAGE sql STABLE AS $$
    SELECT NULL::integer,
           coalesce(nullif(current_setting('PKG_SETLUNI.ANINITIAL', true), '')::integer,
                    (SELECT an FROM luni ORDER BY an, luna LIMIT 1), 0),
           coalesce(nullif(current_setting('PKG_SETLUNI.LUNAINITIALA', true), '')::integer,
                    (SELECT luna FROM luni ORDER BY an, luna LIMIT 1), 0);
$$;

CREATE FUNCTION pkg_setluni_getlunamaxima(INOUT qox_result integer, INOUT p_an integer,
                                          INOUT p_luna integer)
LANGUAGE sql STABLE AS $$
    SELECT NULL::integer, coalesce(max(an), 0),
           coalesce((SELECT luna FROM luni ORDER BY an DESC, luna DESC LIMIT 1), 0)
      FROM luni;
$$;

CREATE FUNCTION pkg_setluni_getlunacurenta(INOUT qox_result integer, INOUT p_an integer,
                                           INOUT p_luna integer)
LANGUAGE sql STABLE AS $$
    SELECT NULL::integer,
           coalesce((SELECT an FROM lunacurenta),
                    (SELECT an FROM luni WHERE inchisa = 0 ORDER BY an, luna LIMIT 1), 0),
           coalesce((SELECT luna FROM lunacurenta),
                    (SELECT luna FROM luni WHERE inchisa = 0 ORDER BY an, luna LIMIT 1), 0);
$$;

CREATE FUNCTION pkg_setluni_setlunacurenta(INOUT qox_result integer, p_an integer, p_luna integer)
LANGUAGE plpgsql AS $$
BEGIN
    IF p_luna NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION '|Luna invalida: %|', p_luna;
    END IF;
    INSERT INTO lunacurenta (unic, an, luna) VALUES (1, p_an, p_luna)
    ON CONFLICT (unic) DO UPDATE SET an = excluded.an, luna = excluded.luna;
END;
$$;

CREATE FUNCTION pkg_setluni_setlunainitiala(INOUT qox_result integer, p_an integer, p_luna integer)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('PKG_SETLUNI.ANINITIAL', coalesce(p_an, 0)::text, false);
    PERFORM set_config('PKG_SETLUNI.LUNAINITIALA', coalesce(p_luna, 0)::text, false);
END;
$$;
