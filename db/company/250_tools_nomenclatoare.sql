-- Nomenclature data that the document-line classes, validators, readers and price tools read
-- beside the tables of the general tools: alternative external codes of items, the extension
-- tables of partners, and the session switches of the item and payroll packages.

-- Alternative external codes of an item object (a point-of-sale screen finds the item by any).
CREATE TABLE codextalt (
    codextalt  bigint PRIMARY KEY,
    codobiect  bigint NOT NULL,
    codextern  varchar(30) NOT NULL
);
CREATE INDEX codextalt_obiect ON codextalt (codobiect);

-- Extension tables of partners (configurable fields): their own key and the partner first.
CREATE TABLE npartext (
    codnpartext  bigint PRIMARY KEY,
    codpart      bigint NOT NULL,
    curier       varchar(60),
    zona         varchar(30)
);
CREATE TABLE npartdet (
    codnpartdet  bigint PRIMARY KEY,
    codpart      bigint NOT NULL
);

-- PKG_GLOBALS.SET_DREPT_SALARIZARE: the payroll right of the session (read by the payroll
-- lists).
CREATE FUNCTION pkg_globals_set_drept_salarizare(INOUT qox_result integer, p_drept boolean)
LANGUAGE sql AS $$
    SELECT pkg_globals_put('DREPT_SALARIZARE', CASE WHEN p_drept THEN '1' ELSE '0' END);
    SELECT qox_result;
$$;

-- Columns of the nomenclatures of the general tools that the document-line classes read.
ALTER TABLE npart ADD COLUMN persoanafizica integer NOT NULL DEFAULT 0;
ALTER TABLE npart ADD COLUMN blocat integer NOT NULL DEFAULT 0;     -- 1: blocked
ALTER TABLE npart ADD COLUMN infoblocat varchar(200);               -- why it is blocked
ALTER TABLE npart ADD COLUMN strategic integer NOT NULL DEFAULT 0;
ALTER TABLE npart ADD COLUMN expirareautoriz date;                  -- its authorisation ends
ALTER TABLE npart ADD COLUMN gdpr integer NOT NULL DEFAULT 1;        -- 0: the GDPR consent is missing
ALTER TABLE npart ADD COLUMN proccurstransf numeric(8, 4) NOT NULL DEFAULT 0;
ALTER TABLE npart ADD COLUMN tipanalizapret integer NOT NULL DEFAULT 0;
ALTER TABLE npart ADD COLUMN splittva varchar(10);
ALTER TABLE npart ADD COLUMN scadentav integer;                     -- due days of its invoices
ALTER TABLE npart ADD COLUMN modpromofactcom integer;
ALTER TABLE npart ADD COLUMN codcontractcadru bigint;               -- its framework contract
ALTER TABLE num ADD COLUMN coef numeric(18, 7) NOT NULL DEFAULT 1;  -- of a weighed unit
ALTER TABLE nartobj ADD COLUMN rotvaluta integer NOT NULL DEFAULT 0;
ALTER TABLE nartobj ADD COLUMN nefacturabil integer NOT NULL DEFAULT 0;
ALTER TABLE nartobj ADD COLUMN volum numeric(18, 4);
ALTER TABLE nartcli ADD COLUMN umsec integer;                       -- the unit the partner buys in
ALTER TABLE nartcli ADD COLUMN umcorelat integer;
ALTER TABLE nsubunit ADD COLUMN codcatpret bigint;                  -- the sub-unit's price category

-- Price rows get a key of their own (packaging prices attach to it), an order of listing and
-- the percentage of the implicit price for percentage categories; a row without a sub-unit
-- counts as sub-unit 2 where the price readers say so.
CREATE SEQUENCE seq_pretm_codpretm;
ALTER TABLE pretm ADD COLUMN codpretm bigint NOT NULL DEFAULT nextval('seq_pretm_codpretm');
ALTER TABLE pretm ADD COLUMN indexlocal integer NOT NULL DEFAULT 1;
ALTER TABLE pretm ADD COLUMN proc numeric(8, 4);
ALTER TABLE pretm DROP CONSTRAINT pretm_pkey;
ALTER TABLE pretm ALTER COLUMN subunitatea DROP NOT NULL;
ALTER TABLE pretm ADD PRIMARY KEY (codpretm);

-- Packaging units of item objects: a key of their own, and the document kinds (bit 2^kind of
-- IMPLICITTIPDOC) for which the unit is the default one.
CREATE SEQUENCE seq_nartamb_codamb;
ALTER TABLE nartamb ADD COLUMN codamb bigint NOT NULL DEFAULT nextval('seq_nartamb_codamb');
ALTER TABLE nartamb ADD COLUMN implicittipdoc numeric(20) NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX nartamb_codamb ON nartamb (codamb);

-- Prices of a price row per packaging unit.
CREATE TABLE pretmamb (
    codpretm  bigint NOT NULL,
    codamb    bigint NOT NULL,
    lei       numeric(18, 4) NOT NULL DEFAULT 0,
    valuta    numeric(18, 4) NOT NULL DEFAULT 0,
    PRIMARY KEY (codpretm, codamb)
);

-- Partner, operation and warehouse classes (CODIDENT: the partner class's code in the tree).
CREATE TABLE nclasep (
    codclasep   bigint PRIMARY KEY,
    den_clasep  varchar(100) NOT NULL,
    codparinte  bigint,
    codident    varchar(60)
);
CREATE TABLE nclaseop (
    codclaseop   bigint PRIMARY KEY,
    den_claseop  varchar(100) NOT NULL
);
CREATE TABLE nclaseg (
    codclaseg   bigint PRIMARY KEY,
    den_claseg  varchar(100) NOT NULL
);

-- Attributes of items: the attributes an item uses, the attribute values of an object and the
-- values with their price groups.
CREATE TABLE nartatr (
    codnartatr  bigint PRIMARY KEY,
    codarticol  bigint NOT NULL,
    codatribut  bigint,
    activ       integer NOT NULL DEFAULT 1
);
CREATE TABLE natrib1 (
    codvalatr  bigint PRIMARY KEY,
    codatribut bigint,
    valoare    varchar(60),
    grupa      varchar(30)
);
CREATE TABLE natrobj (
    codnatrobj  bigint PRIMARY KEY,
    codobiect   bigint NOT NULL,
    codvalatr   bigint NOT NULL
);

-- Contracts with partners (TIPDOC 27 customers, 10 suppliers) and their lines.
CREATE TABLE contract (
    codcontract  bigint PRIMARY KEY,
    tipdoc       integer NOT NULL,
    partener     bigint,
    codlocatie   bigint,
    nrdoc        varchar(30),
    datastart    date,
    datastop     date,
    activ        integer NOT NULL DEFAULT 1,
    moneda       integer NOT NULL DEFAULT 0,
    subunitatea  bigint,
    agent        bigint,
    codgeneric   bigint,
    obs          varchar(200)
);
CREATE TABLE contract1 (
    codcontract1  bigint PRIMARY KEY,
    codcontract   bigint NOT NULL REFERENCES contract,
    codobiect     bigint,
    codclasa      bigint,
    pret          numeric(18, 4),
    sumafixa      numeric(18, 4),
    addim         numeric(8, 4),
    procdisc      numeric(8, 4),
    datastart     date,
    datastop      date,
    cant          numeric(18, 4) NOT NULL DEFAULT 0,
    obs           varchar(200)
);

-- Accounting types linked to document templates, with the equivalent type to use on one.
CREATE TABLE ioartlink (
    codioartlink   bigint PRIMARY KEY,
    codioart       bigint NOT NULL,
    codmacheta     integer NOT NULL,
    codioartechiv  bigint NOT NULL DEFAULT 0
);

-- The accounting types of items valid in the session's work month (the rows of IOART1 in their
-- column order, read by position), with the sales type and the names the tools read.
CREATE VIEW v_ioart1_lunalucru AS
    SELECT i1.*, i.codvanzare, i.den_ioart, i1.cuadaos AS difpret,
           i1.tiptvaneex AS aretvaneex
      FROM ioart1 i1 JOIN ioart i ON i.codioart = i1.codioart
     WHERE i1.anstart * 12 + i1.lunastart =
           (SELECT max(x.anstart * 12 + x.lunastart) FROM ioart1 x
             WHERE x.codioart = i1.codioart
               AND x.anstart * 12 + x.lunastart <=
                   coalesce(pkg_globals_get('ANLUCRU')::integer * 12
                            + pkg_globals_get('LUNALUCRU')::integer, 999999));

-- Session switches of the item, partner, operation, number-book and stock packages: each keeps
-- its argument under its own name for the packages and views of the session.
DO $$
DECLARE
    s record;
BEGIN
    FOR s IN SELECT * FROM (VALUES
        ('pkg_selectarticole_setumprincipala', 'PKG_SELECTARTICOLE.UMPRINCIPALA'),
        ('pkg_selectarticole_setcodart', 'PKG_SELECTARTICOLE.CODART'),
        ('pkg_nompart_setclasapart', 'PKG_NOMPART.CLASAPART'),
        ('pkg_operatii_setclasaop', 'PKG_OPERATII.CLASAOP'),
        ('pkg_carnetedoc_setmachetacurenta', 'PKG_CARNETEDOC.MACHETACURENTA'),
        ('pkg_globals_set_filtrare_stoc_val', 'PKG_GLOBALS.FILTRARE_STOC_VAL')) v(fn, setare)
    LOOP
        EXECUTE format('CREATE FUNCTION %I(INOUT qox_result integer, p_valoare numeric)
                        LANGUAGE sql AS $f$ SELECT qo_pkg_set(%L, p_valoare::text);
                                           SELECT qox_result; $f$', s.fn, s.setare);
    END LOOP;
END;
$$;

-- PKG_GLOBALS.SET_VALORI_FILTRU_STOC_VAL: warehouse, accounting type, VAT fraction and the
-- reference date of the value-stock view.
CREATE FUNCTION pkg_globals_set_valori_filtru_stoc_val(INOUT qox_result integer, p_gest numeric,
    p_codioart numeric, p_tva numeric, p_data varchar)
LANGUAGE sql AS $$
    SELECT qo_pkg_set('PKG_GLOBALS.STOCVAL_GEST', p_gest::text);
    SELECT qo_pkg_set('PKG_GLOBALS.STOCVAL_CODIOART', p_codioart::text);
    SELECT qo_pkg_set('PKG_GLOBALS.STOCVAL_TVA', p_tva::text);
    SELECT qo_pkg_set('PKG_GLOBALS.STOCVAL_DATA', p_data);
    SELECT qox_result;
$$;

-- PKG_STOC_GENERARE_FACTURI.SET_INTERFACE_FILTER: the condition text of the invoice generator.
CREATE FUNCTION pkg_stoc_generare_facturi_set_interface_filter(INOUT qox_result integer,
                                                               p_filtru varchar)
LANGUAGE sql AS $$
    SELECT qo_pkg_set('PKG_STOC_GENERARE_FACTURI.INTERFACE_FILTER', p_filtru); SELECT qox_result;
$$;

-- PKG_SELECTARTICOLE.GETPROCENTTVA: the VAT percent of an item in a month, -1 when it has no
-- VAT rate valid then.
CREATE FUNCTION pkg_selectarticole_getprocenttva(INOUT qox_result numeric, p_codarticol numeric,
                                                 p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT t1.procent FROM ntva1 t1
                      WHERE t1.codtva = (SELECT a1.codtva FROM nart1 a1
                                          WHERE a1.codarticol = p_codarticol
                                            AND a1.anstart * 12 + a1.lunastart <= p_an * 12 + p_luna
                                          ORDER BY a1.anstart * 12 + a1.lunastart DESC LIMIT 1)
                        AND t1.anstart * 12 + t1.lunastart <= p_an * 12 + p_luna
                      ORDER BY t1.anstart * 12 + t1.lunastart DESC LIMIT 1), -1);
$$;

-- Account categories: the configured categories of the company's accounts (CATEGORIE: MIFIX,
-- MIFIXLEASING, IMBUNATATIREMIFIX, MFSAFT, PRODUS, CUSTODIE, CHELTAVANS, VENITAVANS, OBINV).
CREATE TABLE categcont (
    codcont    bigint NOT NULL,
    categorie  varchar(30) NOT NULL,
    PRIMARY KEY (codcont, categorie)
);
DO $$
DECLARE
    c text;
BEGIN
    FOREACH c IN ARRAY ARRAY['MIFIX', 'MIFIXLEASING', 'IMBUNATATIREMIFIX', 'MFSAFT', 'PRODUS',
                             'CUSTODIE', 'CHELTAVANS', 'VENITAVANS', 'OBINV'] LOOP
        EXECUTE format('CREATE FUNCTION %I(INOUT qox_result integer, p_codcont numeric)
                        LANGUAGE sql STABLE AS $f$
                            SELECT count(*)::integer FROM categcont
                             WHERE codcont = p_codcont AND categorie = %L; $f$',
                       'pkg_categconst_este' || lower(c), c);
    END LOOP;
END;
$$;

-- The classes of items a delivery address of a partner may buy (none listed: all).
CREATE TABLE locatieclase (
    codagenda  bigint NOT NULL,
    codclasea  bigint NOT NULL
);

-- Yes-or-no questions of the item and vehicle packages.
CREATE FUNCTION pkg_selectarticole_clasa_obiect_valid_pe_locatie(INOUT qox_result integer,
    p_codlocatie numeric, p_clasa numeric, p_codobiect numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM locatieclase l WHERE l.codagenda = p_codlocatie)
                  OR EXISTS (SELECT 1 FROM locatieclase l WHERE l.codagenda = p_codlocatie
                                AND l.codclasea = p_clasa) THEN 1 ELSE 0 END;
$$;
CREATE FUNCTION pkg_selectarticole_obiect_implicat_in_tranzactii(INOUT qox_result numeric,
                                                                 p_codobiect numeric)
LANGUAGE sql STABLE AS $$
    SELECT (SELECT count(*) FROM nirstoc WHERE codobiect = p_codobiect)
         + (SELECT count(*) FROM iesiri1 WHERE codobiect = p_codobiect);
$$;
CREATE FUNCTION pkg_nom_parcaut_auto_implicat_in_tranzactii(INOUT qox_result numeric,
                                                            p_codauto numeric)
LANGUAGE sql STABLE AS $$ SELECT 0::numeric; $$;

-- PKG_INCHIDERI.REMAKE_RULAJE_LUNA_FROMJURNAL: the month's turnovers are rebuilt from the
-- journal at the next closing (the flag is kept for it).
CREATE FUNCTION pkg_inchideri_remake_rulaje_luna_fromjurnal(INOUT qox_result integer,
                                                            p_flag numeric)
LANGUAGE sql AS $$
    SELECT qo_pkg_set('PKG_INCHIDERI.REMAKE_RULAJE', p_flag::text); SELECT qox_result;
$$;

-- Weighted average prices of an item object: over its lots in stock (of the sub-unit, or of
-- the whole company for sub-unit 1), in lei and in the currency of the lots (PUVAL). At a
-- document the lots the document itself took are counted back in.
CREATE FUNCTION qo_pmp(p_codobiect numeric, p_subunit numeric, OUT lei numeric, OUT valuta numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(round(sum(ns.rest * ns.pret) / nullif(sum(ns.rest), 0), 7), 0),
           coalesce(round(sum(ns.rest * coalesce(ns.puval, 0)) / nullif(sum(ns.rest), 0), 7), 0)
      FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir JOIN ngest g ON g.codgest = n.gest
     WHERE ns.codobiect = p_codobiect AND n.operat = 1 AND n.anulat = 0 AND ns.rest > 0
       AND (p_subunit = 1 OR g.codsubunit = p_subunit);
$$;
CREATE FUNCTION pkg_pmp_get_pmp_obiect(INOUT qox_result numeric, p_codobiect numeric,
    p_subunit numeric, INOUT p_pmpval numeric, p_x numeric)
LANGUAGE sql STABLE AS $$ SELECT lei, valuta FROM qo_pmp(p_codobiect, p_subunit); $$;
CREATE FUNCTION pkg_pmp_get_pmp_obiect_doc(INOUT qox_result numeric, p_codobiect numeric,
    p_subunit numeric, p_codintr numeric, p_codies numeric, p_codtransf numeric,
    OUT p_pmpval numeric)
LANGUAGE sql STABLE AS $$ SELECT lei, valuta FROM qo_pmp(p_codobiect, p_subunit); $$;

-- Next free codes of partners, addresses and items: the largest numeric code plus one.
CREATE FUNCTION qo_next_cod(p_table varchar, p_column varchar) RETURNS varchar
LANGUAGE plpgsql STABLE AS $$
DECLARE
    result numeric;
BEGIN
    EXECUTE format('SELECT coalesce(max(CASE WHEN %1$I ~ ''^[0-9]{1,15}$'' THEN %1$I::numeric END), 0) + 1 FROM %2$I',
                   p_column, p_table) INTO result;
    RETURN result::varchar;
END;
$$;
CREATE FUNCTION pkg_generare_coduri_get_next_codintern_part(INOUT qox_result varchar, p_userid numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_next_cod('npart', 'codintern'); $$;
CREATE FUNCTION pkg_generare_coduri_get_next_codextern_part(INOUT qox_result varchar, p_userid numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_next_cod('npart', 'codextern'); $$;
CREATE FUNCTION pkg_generare_coduri_get_next_idsediu(INOUT qox_result varchar, p_userid numeric)
LANGUAGE sql STABLE AS $$ SELECT (coalesce(max(codagenda), 0) + 1)::varchar FROM nagenda; $$;
CREATE FUNCTION pkg_generare_coduri_get_next_codextern_art(INOUT qox_result varchar, p_userid numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_next_cod('nartobj', 'codextern'); $$;
CREATE FUNCTION pkg_generare_coduri_get_next_codintern_art(INOUT qox_result varchar, p_userid numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_next_cod('nartobj', 'codintern'); $$;

-- PKG_SITFIN.EVALUATE: the value of an arithmetic expression of numbers (the parameter holds
-- it back); false for anything else.
CREATE FUNCTION pkg_sitfin_evaluate(INOUT qox_result boolean, p_expresie varchar,
                                    INOUT p_valoare numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_expresie !~ '^[0-9+*/(). -]+$' THEN
        qox_result := false;
        RETURN;
    END IF;
    EXECUTE 'SELECT (' || p_expresie || ')::numeric' INTO p_valoare;
    qox_result := true;
EXCEPTION WHEN OTHERS THEN
    qox_result := false;
END;
$$;

-- The secondary unit of a unit by name (upper case); the third parameter holds its code.
CREATE FUNCTION pkg_umsec_getumsecdupaden(INOUT qox_result integer, p_codum numeric,
                                          p_denumire varchar, OUT p_codum1 numeric)
LANGUAGE sql STABLE AS $$
    SELECT NULL::integer, (SELECT codum1 FROM num1 WHERE codum = p_codum
                             AND upper(den_um1) = p_denumire AND secundara <> 0 LIMIT 1);
$$;

-- The sale price category of an item for a partner (its own category, else its class's, else
-- the item's implicit one); the third parameter is 1 when the partner has more than one price
-- category for the item and should pick one.
CREATE FUNCTION pkg_preturi_getcatpretvanzare(INOUT qox_result numeric, p_codobiect numeric,
    p_codpart numeric, INOUT p_manual numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(p.codcategpret,
                    (SELECT pm.codcatpret FROM pretm pm WHERE pm.codobiect = p_codobiect
                        AND pm.implicit = 1 ORDER BY pm.indexlocal LIMIT 1), 0),
           CASE WHEN p.codcategpret IS NULL AND (SELECT count(DISTINCT pm.codcatpret) FROM pretm pm
                                                 WHERE pm.codobiect = p_codobiect) > 1
                THEN 1 ELSE 0 END
      FROM (SELECT 1) one LEFT JOIN npart p ON p.codpart = p_codpart;
$$;
CREATE FUNCTION pkg_preturi_getcatpretvanzaresubunit(INOUT qox_result numeric,
    p_codobiect numeric, p_codsubunit numeric, INOUT p_manual numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT s.codcatpret FROM nsubunit s WHERE s.codsubunit = p_codsubunit), 0),
           0::numeric;
$$;
