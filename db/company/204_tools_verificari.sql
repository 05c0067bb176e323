-- Checks that the document windows and nomenclature modules ask before they change or delete a
-- document, a line, a partner or an item (linked and settled documents, free codes and names),
-- and small lookups of the general tools. The callers rely only on: the sign of the "AM..."
-- answers, a settled line answering more than 0, counts greater than 0 meaning deliveries
-- (reservations), the storno checks answering 1 when a deletion would leave stock negative,
-- TOTAL_STINS_OBLIGATIE giving the total of the settlements, and a uniqueness function
-- answering 1 exactly when the code or name is free for the record.

ALTER TABLE npart ADD COLUMN codextern varchar(30);
ALTER TABLE npart ADD COLUMN codintern varchar(30);

-- Fiscal codes that apply VAT on collection, with their period.
CREATE TABLE tvaincasare (
    codfiscal  varchar(20) NOT NULL,
    datastart  date NOT NULL,
    dataend    date
);

-- PKG_LIST_STRUCT.TmpExists: 1 when the table exists for the session (a work table or a table
-- of the company schema), else 0.
CREATE FUNCTION pkg_list_struct_tmpexists(INOUT qox_result integer, p_table varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN to_regclass(array_to_string(ARRAY(
                         SELECT quote_ident(x) FROM unnest(parse_ident(lower(p_table))) x), '.'))
                     IS NULL THEN 0 ELSE 1 END;
$$;

-- The weekday's name of a date, as the lists print it.
CREATE FUNCTION pkg_list_base_utils_decode_zi(p_data date) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT (ARRAY['Duminica', 'Luni', 'Marti', 'Miercuri', 'Joi', 'Vineri',
                  'Sambata'])[extract(dow FROM p_data)::integer + 1]::varchar;
$$;

-- The code of a locality by its name, county and country (letter case and blanks ignored);
-- NULL when there is none. The last argument is the search mode (1: exact names).
CREATE FUNCTION pkg_importalteaplicatii_getcodlocalit(INOUT qox_result numeric, p_localit varchar,
    p_judet varchar, p_extra varchar, p_tara varchar, p_mod numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.codlocalit FROM nlocalit l
      LEFT JOIN njudet j ON j.codjudet = l.codjudet
      LEFT JOIN ntari t ON t.codtara = l.codtara
     WHERE upper(trim(l.den_localit)) = upper(trim(p_localit))
       AND (coalesce(trim(p_judet), '') = '' OR upper(trim(j.denumire)) = upper(trim(p_judet)))
       AND (coalesce(trim(p_tara), '') = '' OR upper(trim(t.denumire)) = upper(trim(p_tara)))
     ORDER BY l.codlocalit LIMIT 1;
$$;

-- Documents linked to a receipt note, an order or a delivery note.
CREATE FUNCTION pkg_intrari_amfacturalaaviz(INOUT qox_result numeric, p_codintr numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::numeric FROM intrlink k JOIN intrari1 i ON i.codintr1 = k.codlinieaviz
     WHERE i.codintr = p_codintr;
$$;

CREATE FUNCTION pkg_intrari_amavizlafacturaasteptare(INOUT qox_result numeric, p_codintr numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::numeric FROM intrlink k JOIN intrari1 i ON i.codintr1 = k.codintr1
     WHERE i.codintr = p_codintr AND k.codlinieaviz IS NOT NULL;
$$;

-- Deliveries and receptions made for the lines of an order.
CREATE FUNCTION qo_livrari_comanda(p_codcomanda numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT count(*)::numeric FROM cmdlivrlink k JOIN comanda1 c ON c.codcomanda1 = k.codliniecomanda
     WHERE c.codcomanda = p_codcomanda;
$$;

CREATE FUNCTION pkg_comanda_am_factura_furnizor_la_comanda(INOUT qox_result numeric, p_cod numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::numeric FROM intrlink k JOIN comanda1 c ON c.codcomanda1 = k.codliniecomanda
     WHERE c.codcomanda = p_cod;
$$;

CREATE FUNCTION pkg_comanda_am_transfer_la_comanda_gest(INOUT qox_result numeric, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_livrari_comanda(p_cod); $$;

CREATE FUNCTION pkg_comanda_am_factura_sofer_la_comanda(INOUT qox_result numeric, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_livrari_comanda(p_cod); $$;

CREATE FUNCTION pkg_comanda_am_factura_client_la_comanda(INOUT qox_result numeric, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_livrari_comanda(p_cod); $$;

-- An output document invoiced later: the deliveries of kind 2 (invoiced) it has.
CREATE FUNCTION pkg_iesiri_amfacturalaaviz(INOUT qox_result numeric, p_codies numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::numeric FROM livr WHERE codies = p_codies AND tiplivr = 2;
$$;

-- Settled lines: a receipt-note line taken into an invoice, an order line with deliveries.
CREATE FUNCTION qo_linie_aviz_intrare_stinsa(p_codintr1 numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM intrlink WHERE codlinieaviz = p_codintr1;
$$;

CREATE FUNCTION qo_linie_comanda_stinsa(p_codcomanda1 numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM cmdlivrlink WHERE codliniecomanda = p_codcomanda1 AND cant <> 0;
$$;

CREATE FUNCTION pkg_intrari_linieavizstinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_linie_aviz_intrare_stinsa(p_cod); $$;
CREATE FUNCTION pkg_intrari_liniefactasteptstinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM intrlink WHERE codintr1 = p_cod AND codlinieaviz IS NOT NULL;
$$;
CREATE FUNCTION pkg_intrari_linieavizstinsa_ext(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_linie_aviz_intrare_stinsa(p_cod); $$;
CREATE FUNCTION pkg_iesiri_linieavizstinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT count(*)::integer FROM iesvallink WHERE codlivr1 = p_cod; $$;
CREATE FUNCTION pkg_iesiri_linieavizstinsa_ext(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT count(*)::integer FROM iesvallink WHERE codlivr1 = p_cod; $$;
CREATE FUNCTION pkg_comanda_linie_comanda_furnizor_stinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM intrlink WHERE codliniecomanda = p_cod;
$$;
CREATE FUNCTION pkg_comanda_linie_comanda_client_stinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_linie_comanda_stinsa(p_cod); $$;
CREATE FUNCTION pkg_comanda_linie_comanda_sub_stinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_linie_comanda_stinsa(p_cod); $$;
CREATE FUNCTION pkg_comanda_linie_comanda_gest_stinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_linie_comanda_stinsa(p_cod); $$;
CREATE FUNCTION pkg_comanda_linie_comanda_interna_stinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_linie_comanda_stinsa(p_cod); $$;

-- Deliveries and reservations made from reception lots, serial lots and documents.
CREATE FUNCTION pkg_intrari_nr_livrari_din_nir(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT count(*)::integer FROM livr1 WHERE codnirstoc = p_cod; $$;
CREATE FUNCTION pkg_intrari_nr_rezervari_din_nir(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM rezervats WHERE codnirstoc = p_cod AND rest <> 0;
$$;
CREATE FUNCTION pkg_intrari_nr_livrari_din_nirser(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM nirser WHERE codnirser = p_cod AND rest = 0;
$$;
CREATE FUNCTION pkg_miscari_interne_nr_livrari_din_nirtransf(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT count(*)::integer FROM livr1 WHERE codnirstoc = p_cod; $$;
CREATE FUNCTION pkg_intrari_nr_livrari_din_document(INOUT qox_result integer, p_cod numeric,
                                                    p_tipdoc numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM livr1 l JOIN nirstoc s ON s.codnirstoc = l.codnirstoc
      JOIN nir n ON n.codnir = s.codnir
     WHERE n.codintr = p_cod;
$$;
-- A storno output puts goods back into reception lots of its own (NIR.CODINTR = its code).
CREATE FUNCTION pkg_iesiri_nr_livrari_din_iesiriinrosu(INOUT qox_result integer, p_cod numeric,
                                                       p_tipdoc numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM livr1 l JOIN nirstoc s ON s.codnirstoc = l.codnirstoc
      JOIN nir n ON n.codnir = s.codnir
     WHERE n.codintr = p_cod AND n.tipnir = 15;
$$;
-- 1 when deleting the storno would leave a lot it created with less than it received.
CREATE FUNCTION qo_stoc_neg_storno(p_cod numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM nirstoc s JOIN nir n ON n.codnir = s.codnir
                              WHERE n.codintr = p_cod AND n.tipnir = 15 AND s.rest < s.cantnir)
                THEN 1 ELSE 0 END;
$$;
CREATE FUNCTION pkg_iesiri_stoc_neg_la_stergere_livr_rosu(INOUT qox_result integer, p_cod numeric,
                                                          p_tipdoc numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_stoc_neg_storno(p_cod); $$;
CREATE FUNCTION pkg_iesiri_stoc_neg_lastergere_livr1_rosu(INOUT qox_result integer, p_cod numeric,
                                                          p_tipdoc numeric)
LANGUAGE sql STABLE AS $$ SELECT 0; $$;
CREATE FUNCTION pkg_miscari_interne_stocneg_la_sterg_transf_rosu(INOUT qox_result integer,
                                                                 p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_stoc_neg_storno(p_cod); $$;
CREATE FUNCTION pkg_miscari_interne_stoc_neg_livr1_transf_rosu(INOUT qox_result integer,
                                                               p_cod numeric)
LANGUAGE sql STABLE AS $$ SELECT 0; $$;

-- Obligations: settled when nothing is left; the total settled of an obligation.
CREATE FUNCTION pkg_trezor_obligatie_stinsa(INOUT qox_result integer, p_cod numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN coalesce((SELECT rest FROM obligpif WHERE codobligpif = p_cod), 0) <= 0
                THEN 1 ELSE 0 END;
$$;
CREATE FUNCTION pkg_trezor_total_stins_obligatie(INOUT qox_result numeric, p_cod numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(valoare + coalesce(valstopaj, 0)), 0) FROM stingere WHERE codstinspif = p_cod;
$$;

-- Free codes and names of partners and items (1: free for the record, 0: taken).
CREATE FUNCTION pkg_nompart_cod_extern_unic(INOUT qox_result integer, p_codpart numeric,
                                            p_cod varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM npart WHERE upper(trim(codextern)) = upper(trim(p_cod))
                               AND codpart <> p_codpart) THEN 0 ELSE 1 END;
$$;
CREATE FUNCTION pkg_nompart_cod_intern_unic(INOUT qox_result integer, p_codpart numeric,
                                            p_cod varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM npart WHERE upper(trim(codintern)) = upper(trim(p_cod))
                               AND codpart <> p_codpart) THEN 0 ELSE 1 END;
$$;
-- The message names the partner that holds the fiscal code already.
CREATE FUNCTION pkg_nompart_cod_fiscal_unic(INOUT qox_result integer, p_codpart numeric,
                                            p_cod varchar, OUT p_mesaj varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN min(p.den_part) IS NULL THEN 1 ELSE 0 END,
           coalesce('Codul fiscal este folosit de ' || min(p.den_part), '')::varchar
      FROM npartcodfisc f JOIN npart p ON p.codpart = f.codpart
     WHERE upper(replace(f.codfiscal, ' ', '')) = upper(replace(p_cod, ' ', ''))
       AND f.codpart <> p_codpart;
$$;
CREATE FUNCTION pkg_nompart_tvalaincasare(INOUT qox_result integer, p_codfiscal varchar,
                                          p_data varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (
        SELECT 1 FROM tvaincasare
         WHERE upper(replace(codfiscal, 'RO', '')) = upper(replace(trim(p_codfiscal), 'RO', ''))
           AND to_date(p_data, 'DD.MM.YYYY') BETWEEN datastart AND coalesce(dataend, DATE '9999-12-31'))
    THEN 1 ELSE 0 END;
$$;
-- Items: the code of an item object of another item (the third code is the object itself).
CREATE FUNCTION pkg_nom_articol_cod_extern_unic(INOUT qox_result integer, p_codarticol numeric,
                                                p_cod varchar, p_codobiect numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM nartobj WHERE upper(trim(codextern)) = upper(trim(p_cod))
                               AND codobiect <> coalesce(p_codobiect, 0)) THEN 0 ELSE 1 END;
$$;
CREATE FUNCTION pkg_nom_articol_cod_intern_unic(INOUT qox_result integer, p_codarticol numeric,
                                                p_cod varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM nartobj WHERE upper(trim(codintern)) = upper(trim(p_cod))
                               AND codarticol <> p_codarticol) THEN 0 ELSE 1 END;
$$;
CREATE FUNCTION pkg_nom_articol_denumire_unica_articol(INOUT qox_result integer,
                                                       p_codarticol numeric, p_den varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM nart WHERE upper(trim(den_articol)) = upper(trim(p_den))
                               AND codarticol <> p_codarticol) THEN 0 ELSE 1 END;
$$;
-- A package's external code: the item object and packaging unit of the line being saved.
CREATE FUNCTION pkg_nom_articol_cod_extern_unic_amb(INOUT qox_result integer, p_codobiect numeric,
                                                    p_umsec numeric, p_cod3 numeric, p_cod varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM nartamb WHERE upper(trim(codextern)) = upper(trim(p_cod))
                               AND NOT (codobiect = p_codobiect AND umsec = p_umsec))
                  OR EXISTS (SELECT 1 FROM nartobj WHERE upper(trim(codextern)) = upper(trim(p_cod)))
                THEN 0 ELSE 1 END;
$$;
CREATE FUNCTION pkg_nom_articol_cod_plu_unic(INOUT qox_result integer, p_codarticol numeric,
                                             p_plu numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM nartobj WHERE codplu = p_plu
                               AND codarticol <> p_codarticol) THEN 0 ELSE 1 END;
$$;
