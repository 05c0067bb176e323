-- Values of the database session that package views and functions read ("current" partner,
-- person, currency, bank account, warehouse, the reception or transfer to leave out, filters of
-- the invoice generator, a temporary and a previous month, options of the partner register),
-- set by the general tools just before they open a view or call a package; and the month
-- balances of bank accounts and persons that views compute from them. A value lives in the
-- session setting named package.VALUE (QO_PKG_SET / QO_PKG_GET) and is seen only by the session
-- that set it.

CREATE FUNCTION qo_pkg_set(p_name varchar, p_value text) RETURNS integer
LANGUAGE sql AS $$ SELECT set_config(p_name, coalesce(p_value, ''), false); SELECT NULL::integer; $$;

CREATE FUNCTION qo_pkg_get(p_name varchar) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting(p_name, true), ''); $$;

-- Setters of one value: each keeps its argument under its own name.
DO $$
DECLARE
    s record;
BEGIN
    FOR s IN SELECT * FROM (VALUES
        ('pkg_selectarticole_setparitatestocmoment', 'PKG_SELECTARTICOLE.PARITATESTOCMOMENT'),
        ('pkg_selectarticole_setcodintrexclus', 'PKG_SELECTARTICOLE.CODINTREXCLUS'),
        ('pkg_selectarticole_setcodtransfexclus', 'PKG_SELECTARTICOLE.CODTRANSFEXCLUS'),
        ('pkg_selectarticole_set_obiect_taxe_facturare', 'PKG_SELECTARTICOLE.OBIECT_TAXE_FACTURARE'),
        ('pkg_selectarticole_setobiectanalizat', 'PKG_SELECTARTICOLE.OBIECTANALIZAT'),
        ('pkg_nompart_set_part_curent', 'PKG_NOMPART.PART_CURENT'),
        ('pkg_nompart_set_codpart_sold_analizat', 'PKG_NOMPART.CODPART_SOLD_ANALIZAT'),
        ('pkg_nompart_set_part_icont_analizat', 'PKG_NOMPART.PART_ICONT_ANALIZAT'),
        ('pkg_nompart_set_part_curent_cf', 'PKG_NOMPART.PART_CURENT_CF'),
        ('pkg_nompart_set_part_curent_locatii', 'PKG_NOMPART.PART_CURENT_LOCATII'),
        ('pkg_nompart_set_tipservire_locatii', 'PKG_NOMPART.TIPSERVIRE_LOCATII'),
        ('pkg_nompart_set_part_docrosu', 'PKG_NOMPART.PART_DOCROSU'),
        ('pkg_stoc_generare_facturi_set_mod_livrare_automata', 'PKG_STOC_GENERARE_FACTURI.MOD_LIVRARE_AUTOMATA'),
        ('pkg_nomgest_set_gest_filtru_generator', 'PKG_NOMGEST.GEST_FILTRU_GENERATOR'),
        ('pkg_claseart_set_codclasa_filtru_generator', 'PKG_CLASEART.CODCLASA_FILTRU_GENERATOR'),
        ('pkg_configart_set_codioart_filtru_generator', 'PKG_CONFIGART.CODIOART_FILTRU_GENERATOR'),
        ('pkg_monede_set_moneda_curenta', 'PKG_MONEDE.MONEDA_CURENTA'),
        ('pkg_planconturi_setcodcontrep', 'PKG_PLANCONTURI.CODCONTREP'),
        ('pkg_nompers_set_persoana_curenta', 'PKG_NOMPERS.PERSOANA_CURENTA'),
        ('pkg_nompers_set_icontpers_curent', 'PKG_NOMPERS.ICONTPERS_CURENT'),
        ('pkg_nompers_set_monedapers_curent', 'PKG_NOMPERS.MONEDAPERS_CURENT'),
        ('pkg_conturibanci_setcontbancacurent', 'PKG_CONTURIBANCI.CONTBANCACURENT'),
        ('pkg_conturibanci_setbancacurenta', 'PKG_CONTURIBANCI.BANCACURENTA'),
        ('pkg_conturibanci_setcont_sursa_virament', 'PKG_CONTURIBANCI.CONT_SURSA_VIRAMENT'),
        ('pkg_globals_set_tipdoc_importat', 'PKG_GLOBALS.TIPDOC_IMPORTAT'),
        ('pkg_iesiri_setparteneraviz', 'PKG_IESIRI.PARTENERAVIZ'),
        ('pkg_intrari_setparteneraviz', 'PKG_INTRARI.PARTENERAVIZ'),
        ('pkg_comanda_setpartenercomanda', 'PKG_COMANDA.PARTENERCOMANDA'),
        ('pkg_regpart_set_inclusiv_litigii', 'PKG_REGPART.INCLUSIV_LITIGII'),
        ('pkg_regpart_set_inclusiv_avize', 'PKG_REGPART.INCLUSIV_AVIZE'),
        ('pkg_regpart_set_inclusiv_cecuri', 'PKG_REGPART.INCLUSIV_CECURI'),
        ('pkg_regpart_set_inclusiv_avans_facturat', 'PKG_REGPART.INCLUSIV_AVANS_FACTURAT'),
        ('pkg_regpart_set_inclusiv_garantii', 'PKG_REGPART.INCLUSIV_GARANTII'),
        ('pkg_regpart_set_marja_regavize', 'PKG_REGPART.MARJA_REGAVIZE')) v(fn, setare)
    LOOP
        EXECUTE format('CREATE FUNCTION %I(INOUT qox_result integer, p_valoare numeric)
                        LANGUAGE sql AS $f$ SELECT qo_pkg_set(%L, p_valoare::text);
                                           SELECT qox_result; $f$', s.fn, s.setare);
    END LOOP;
END;
$$;

-- Getters of the session values that the tools read back.
CREATE FUNCTION pkg_selectarticole_getcodintrexclus(INOUT qox_result numeric, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT qo_pkg_get('PKG_SELECTARTICOLE.CODINTREXCLUS')::numeric; $$;
CREATE FUNCTION pkg_selectarticole_getcodtransfexclus(INOUT qox_result numeric, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$ SELECT qo_pkg_get('PKG_SELECTARTICOLE.CODTRANSFEXCLUS')::numeric; $$;

-- A warehouse and, when given, a second code (its location) whose locations are listed.
CREATE FUNCTION pkg_nomgest_set_gest_curenta_locatii(INOUT qox_result integer, p_codgest numeric,
                                                     p_cod2 numeric)
LANGUAGE sql AS $$
    SELECT qo_pkg_set('PKG_NOMGEST.GEST_CURENTA_LOCATII', p_codgest::text);
    SELECT qo_pkg_set('PKG_NOMGEST.COD2_LOCATII', p_cod2::text);
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_nomgest_get_den_locatie(INOUT qox_result varchar, p_codlocatie numeric)
LANGUAGE sql STABLE AS $$ SELECT denumire FROM nlocatii WHERE codlocatie = p_codlocatie; $$;

-- The temporary and the previous month of the month views (year and month).
CREATE FUNCTION pkg_globals_setlunatemp(INOUT qox_result integer, p_an numeric, p_luna numeric)
LANGUAGE plpgsql AS $$
BEGIN
    IF p_luna NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION 'Luna invalida: %', p_luna;
    END IF;
    PERFORM qo_pkg_set('PKG_GLOBALS.LUNATEMP', (p_an * 12 + p_luna)::text);
END;
$$;

CREATE FUNCTION pkg_globals_setlunaprecedenta(INOUT qox_result integer, p_an numeric, p_luna numeric)
LANGUAGE plpgsql AS $$
BEGIN
    IF p_luna NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION 'Luna invalida: %', p_luna;
    END IF;
    PERFORM qo_pkg_set('PKG_GLOBALS.LUNAPRECEDENTA', (p_an * 12 + p_luna)::text);
END;
$$;

-- The date of the output document being edited (day, month, year).
CREATE FUNCTION pkg_iesiri_setdatadoc(INOUT qox_result integer, p_zi integer, p_luna integer,
                                      p_an integer)
LANGUAGE sql AS $$
    SELECT qo_pkg_set('PKG_IESIRI.DATADOC', to_char(make_date(p_an, p_luna, p_zi), 'YYYY-MM-DD'));
    SELECT qox_result;
$$;

-- The next value of a sequence of the company schema (the name taken as a name, never as SQL).
CREATE FUNCTION pkg_globals_get_seq_nextval(INOUT qox_result numeric, p_secventa varchar)
LANGUAGE sql AS $$ SELECT nextval(lower(p_secventa)::regclass)::numeric; $$;

-- The kind of a price category.
CREATE FUNCTION pkg_preturi_gettipcatpret(INOUT qox_result integer, p_codcatpret numeric)
LANGUAGE sql STABLE AS $$ SELECT tip FROM ncatpret WHERE codcatpret = p_codcatpret; $$;

-- The account of an obligation: kind 1 a partner's, 2 a person's characteristics of the work
-- month, at an account position.
CREATE FUNCTION pkg_globals_get_cont_contabil_oblig(INOUT qox_result integer, p_tip integer,
                                                    p_pozitie integer, p_cod numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    m integer := coalesce(pkg_globals_get('ANLUCRU')::integer, 0) * 12
                 + coalesce(pkg_globals_get('LUNALUCRU')::integer, 0);
    caract bigint;
BEGIN
    IF p_pozitie NOT BETWEEN 2 AND 59 THEN
        RETURN;
    END IF;
    IF p_tip = 2 THEN
        caract := (SELECT codiopers FROM npers1 WHERE codnpers1 = qo_cod_luna('NPERS1', 'CODPERS', p_cod, m));
        EXECUTE format('SELECT %I FROM iopers1 WHERE codiopers1 = $1', 'cont' || lpad(p_pozitie::text, 2, '0'))
            INTO qox_result
            USING qo_cod_luna('IOPERS1', 'CODIOPERS', caract, m);
    ELSE
        caract := (SELECT codiopart FROM npart1 WHERE codnpart1 = qo_cod_luna('NPART1', 'CODPART', p_cod, m));
        EXECUTE format('SELECT %I FROM iopart1 WHERE codiopart1 = $1', 'cont' || lpad(p_pozitie::text, 2, '0'))
            INTO qox_result
            USING qo_cod_luna('IOPART1', 'CODIOPART', caract, m);
    END IF;
END;
$$;

-- Warehouse access: every warehouse when the user has no dedicated ones.
CREATE FUNCTION pkg_globals_acces_la_gestiunea(INOUT qox_result integer, p_codgest numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF to_regclass('pg_temp.tmp_gestdedicate') IS NULL THEN
        qox_result := 1;
    ELSE
        EXECUTE 'SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM tmp_gestdedicate)
                              OR EXISTS (SELECT 1 FROM tmp_gestdedicate WHERE codgest = $1)
                             THEN 1 ELSE 0 END' INTO qox_result USING p_codgest;
    END IF;
END;
$$;

CREATE FUNCTION pkg_globals_acces_la_gestiunea_ext(INOUT qox_result integer, p_codgest numeric)
LANGUAGE sql STABLE AS $$ SELECT pkg_globals_acces_la_gestiunea(NULL, p_codgest); $$;

-- The parities of an item object (-1: none) with its unit and its name.
ALTER TABLE nartobj ADD COLUMN paritate numeric(18, 7);
CREATE FUNCTION pkg_grechiv_get_info_paritati(INOUT qox_result integer, p_codobiect numeric,
    OUT p_paritate numeric, OUT p_paritate2 numeric, OUT p_um varchar, OUT p_denumire varchar)
LANGUAGE sql STABLE AS $$
    SELECT NULL::integer, coalesce(o.paritate, -1), coalesce(o.paritate, -1), u.den_um, o.denumire
      FROM (SELECT 1) one
      LEFT JOIN nartobj o ON o.codobiect = p_codobiect
      LEFT JOIN nart a ON a.codarticol = o.codarticol
      LEFT JOIN num u ON u.codum = a.um;
$$;

-- Month balances of bank accounts and persons, by month index (year * 12 + month).
CREATE TABLE soldbanci (
    codbankcont  integer NOT NULL,
    anluna       integer NOT NULL,
    soldlei      numeric(18, 2) NOT NULL DEFAULT 0,
    soldvaluta   numeric(18, 2) NOT NULL DEFAULT 0
);

CREATE TABLE soldpers (
    codpers     bigint NOT NULL,
    pozitie     integer NOT NULL,
    moneda      integer NOT NULL DEFAULT 0,
    anluna      integer NOT NULL,
    soldlei     numeric(18, 2) NOT NULL DEFAULT 0,
    soldvaluta  numeric(18, 2) NOT NULL DEFAULT 0
);

-- The balance at the end of the previous month of the current bank account, carried into the
-- temporary month.
CREATE VIEW v_soldbankluna AS
    SELECT s.codbankcont, s.soldlei AS "SoldLei", s.soldvaluta AS "SoldValuta"
      FROM soldbanci s
     WHERE s.codbankcont = qo_pkg_get('PKG_CONTURIBANCI.CONTBANCACURENT')::numeric
       AND s.anluna = qo_pkg_get('PKG_GLOBALS.LUNAPRECEDENTA')::integer;

CREATE VIEW v_soldpersoana_luna AS
    SELECT s.codpers, s.soldlei AS "SoldLei", s.soldvaluta AS "SoldValuta"
      FROM soldpers s
     WHERE s.codpers = qo_pkg_get('PKG_NOMPERS.PERSOANA_CURENTA')::numeric
       AND s.pozitie = qo_pkg_get('PKG_NOMPERS.ICONTPERS_CURENT')::numeric
       AND s.moneda = coalesce(qo_pkg_get('PKG_NOMPERS.MONEDAPERS_CURENT')::numeric, 0)
       AND s.anluna = qo_pkg_get('PKG_GLOBALS.LUNAPRECEDENTA')::integer;

-- A cash or bank account of the company in a currency (the first one).
CREATE FUNCTION pkg_conturibanci_get_o_casa_in_moneda(INOUT qox_result integer, p_moneda numeric)
LANGUAGE sql STABLE AS $$
    SELECT min(codbankcont) FROM nbankcont WHERE codmoneda = p_moneda AND codbank IS NULL;
$$;
CREATE FUNCTION pkg_conturibanci_get_o_banca_in_moneda(INOUT qox_result integer, p_moneda numeric)
LANGUAGE sql STABLE AS $$
    SELECT min(codbankcont) FROM nbankcont WHERE codmoneda = p_moneda AND codbank IS NOT NULL;
$$;

-- PKG_CONTURIBANCI.MAKE_CURS_BANKCONT_LUNA: the rates of the bank accounts on a day (text
-- "01.3.2024") into TMP_CURS_BANKCONT_LUNA: 1 for lei, else the last rate of the account's
-- currency on or before the day, the account's own bank first. The bank-account picker runs it
-- for the first day of the work month before it lists the accounts.
CREATE TABLE curs_bankcont_luna (
    codbankcont  integer,
    codmoneda    integer,
    cursreg      numeric(18, 6)
);
INSERT INTO qo_temps (tabela) VALUES ('CURS_BANKCONT_LUNA');
CREATE FUNCTION pkg_conturibanci_make_curs_bankcont_luna(p_data varchar) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    d date := to_date(p_data, 'DD.MM.YYYY');
BEGIN
    DELETE FROM tmp_curs_bankcont_luna;
    INSERT INTO tmp_curs_bankcont_luna (codbankcont, codmoneda, cursreg)
    SELECT c.codbankcont, c.codmoneda,
           CASE WHEN c.codmoneda = 0 THEN 1
                ELSE (SELECT r.valoare FROM nmonede1 r
                       WHERE r.codmoneda = c.codmoneda AND r.data <= d
                       ORDER BY (r.codbanca = c.codbank) DESC, r.data DESC LIMIT 1) END
      FROM nbankcont c;
END;
$$;
