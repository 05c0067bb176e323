-- Transaction volumes of partners, the month balances of obligations, the rate registers of
-- foreign-currency records (statutory and IFRS rates) and the loyalty-point schemes.
SET search_path TO firma1, qormadmin, public;

ALTER TABLE npart1 ADD COLUMN volumtranzc numeric(18, 2);    -- opening customer volume
ALTER TABLE npart1 ADD COLUMN volumtranzf numeric(18, 2);    -- opening supplier volume
ALTER TABLE stingere ADD COLUMN valtranzc numeric(18, 2);    -- customer volume of a settlement
ALTER TABLE stingere ADD COLUMN valtranzf numeric(18, 2);    -- supplier volume of a settlement
ALTER TABLE emulare ADD COLUMN codpart bigint;
ALTER TABLE emulare ADD COLUMN valoare numeric(18, 2);

-- What is left of an obligation at the end of a month.
CREATE TABLE obligpifluna (
    codobligpifluna  bigserial PRIMARY KEY,
    codobligpif      bigint NOT NULL REFERENCES obligpif,
    an               integer NOT NULL,
    luna             integer NOT NULL,
    rest             numeric(18, 2) NOT NULL DEFAULT 0
);

-- Rate registers of a month (TIPREG 46: revaluation with the statutory and the IFRS rate; 47:
-- provisions) and the general records they hold.
CREATE TABLE reg (
    codreg     bigint PRIMARY KEY,
    tipreg     integer NOT NULL,
    an         integer NOT NULL,
    luna       integer NOT NULL,
    datadoc    date,
    curs       numeric(18, 6),
    curs_ifrs  numeric(18, 6)
);
CREATE TABLE reg1 (
    codreg1     bigint PRIMARY KEY,
    codreg      bigint NOT NULL REFERENCES reg,
    codgeneral  bigint NOT NULL
);

-- PKG_REGPART.GET_CURS_REG_PROVIZION: the rate of the record's latest provision register up to
-- the month, 0 without one.
CREATE FUNCTION pkg_regpart_get_curs_reg_provizion(INOUT qox_result numeric, p_codgeneral numeric,
                                                   p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT r.curs FROM reg r JOIN reg1 r1 ON r1.codreg = r.codreg
                      WHERE r.tipreg = 47 AND r1.codgeneral = p_codgeneral
                        AND r.an * 12 + r.luna <= p_an * 12 + p_luna
                      ORDER BY r.an DESC, r.luna DESC, r.datadoc DESC NULLS LAST LIMIT 1), 0);
$$;

-- Loyalty-point schemes: one point for each SUMAPUNCT of a sale, worth VALOAREPUNCT.
CREATE TABLE punctaje (
    codpunctaj    bigint PRIMARY KEY,
    datastart     date NOT NULL,
    datastop      date,
    sumapunct     numeric(18, 2) NOT NULL,
    valoarepunct  numeric(18, 4) NOT NULL
);

-- PKG_PUNCTAJE.GET_PUNCTE_SI_VALOARE: the points of an amount on a date ("DD.MM.YYYY") under the
-- scheme valid then, and their value; 0 and 0 without a scheme.
CREATE FUNCTION pkg_punctaje_get_puncte_si_valoare(INOUT qox_result integer, p_data varchar,
                                                   p_suma numeric, OUT p_puncte numeric,
                                                   OUT p_valoare numeric)
LANGUAGE sql STABLE AS $$
    SELECT NULL::integer, coalesce(floor(p_suma / p.sumapunct), 0),
           coalesce(floor(p_suma / p.sumapunct) * p.valoarepunct, 0)
      FROM (SELECT 1) x
      LEFT JOIN LATERAL (SELECT * FROM punctaje
                          WHERE datastart <= to_date(p_data, 'DD.MM.YYYY')
                            AND (datastop IS NULL OR datastop >= to_date(p_data, 'DD.MM.YYYY'))
                            AND sumapunct > 0
                          ORDER BY datastart DESC LIMIT 1) p ON true;
$$;
