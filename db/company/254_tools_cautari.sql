-- Partner, warehouse and item lookups: attribute-value exceptions of items, the CRM month
-- records of partners (their payment mode from a date), the sales agents among persons, and
-- the changes the retail posts and alternative codes are told of.
SET search_path TO firma1, qormadmin, public;

CREATE TABLE valatrexceptii (
    codvalatrexceptii  bigserial PRIMARY KEY,
    codarticol         bigint NOT NULL,
    codvalatr          bigint NOT NULL
);

CREATE TABLE npart1crm (
    codnpart1crm  bigint PRIMARY KEY,
    codpart       bigint NOT NULL REFERENCES npart,
    datastart     date NOT NULL,
    modplata      integer
);

ALTER TABLE npers ADD COLUMN agent integer NOT NULL DEFAULT 0;  -- 1: a sales agent
ALTER TABLE npart ADD COLUMN nranalitice integer NOT NULL DEFAULT 0;

-- Price and promotion changes the retail posts are to take: one row per change.
CREATE TABLE memomodifretail (
    codmemo      bigserial PRIMARY KEY,
    tip          varchar(5) NOT NULL,      -- 'PRET' or 'PROMO'
    cod          bigint NOT NULL,          -- item object or promotion
    cod2         bigint NOT NULL DEFAULT 0,  -- sub-unit of a price
    data         timestamp NOT NULL DEFAULT now()
);

CREATE FUNCTION pkg_postretail_memo_modif_pret_retail(INOUT qox_result integer,
                                                      p_codobiect numeric, p_subunit numeric)
LANGUAGE sql AS $$
    INSERT INTO memomodifretail (tip, cod, cod2) VALUES ('PRET', p_codobiect, coalesce(p_subunit, 0));
    SELECT qox_result;
$$;
CREATE FUNCTION pkg_postretail_memo_modif_promo_retail(INOUT qox_result integer,
                                                       p_codpromo numeric, p_cod2 numeric)
LANGUAGE sql AS $$
    INSERT INTO memomodifretail (tip, cod, cod2) VALUES ('PROMO', p_codpromo, coalesce(p_cod2, 0));
    SELECT qox_result;
$$;

-- PKG_NOM_ARTICOL.UPDATECODALT: the item object's alternative code, stored once.
CREATE FUNCTION pkg_nom_articol_updatecodalt(INOUT qox_result integer, p_codobiect numeric,
                                             p_cod varchar)
LANGUAGE sql AS $$
    INSERT INTO codextalt (codextalt, codobiect, codextern)
    SELECT (SELECT coalesce(max(codextalt), 0) + 1 FROM codextalt), p_codobiect, p_cod
     WHERE coalesce(p_cod, '') <> ''
       AND NOT EXISTS (SELECT 1 FROM codextalt WHERE codobiect = p_codobiect AND codextern = p_cod);
    SELECT qox_result;
$$;

-- The last receipt and delivery prices read the documents' partner (PARTENER, the partner code
-- under the name those readers use), currency, posting state and sub-unit.
ALTER TABLE intrari ADD COLUMN partener bigint GENERATED ALWAYS AS (codpart) STORED;
ALTER TABLE intrari ADD COLUMN moneda integer NOT NULL DEFAULT 0;
ALTER TABLE intrari ADD COLUMN operat integer NOT NULL DEFAULT 0;
ALTER TABLE intrari ADD COLUMN subunitatea bigint;
ALTER TABLE iesiri ADD COLUMN partener bigint GENERATED ALWAYS AS (codpart) STORED;
ALTER TABLE iesiri ADD COLUMN moneda integer NOT NULL DEFAULT 0;
ALTER TABLE iesiri ADD COLUMN operat integer NOT NULL DEFAULT 0;
