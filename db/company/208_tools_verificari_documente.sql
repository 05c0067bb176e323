-- Checks of documents and accounts that the forms run before they accept a value: receptions
-- with the same supplier document number (and date), the rest to pay of a document, the share
-- of a prepaid expense in a month, and the spreading of a parent account's balance.

-- Receptions of the partner and kind with the number (and series) other than the one being
-- saved; "?" stands for an empty series.
CREATE FUNCTION qo_documente_cu_numarul(p_codintr numeric, p_serie varchar, p_nr numeric,
                                        p_codpart numeric, p_tipdoc numeric, p_data date)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM intrari
     WHERE codintr <> p_codintr AND codpart = p_codpart AND tipdoc = p_tipdoc
       AND CASE WHEN trim(nrdoc) ~ '^[0-9]+$' THEN trim(nrdoc)::numeric ELSE 0 END = p_nr
       AND (p_serie IS NULL OR coalesce(nullif(trim(prefixdoc), ''), '?') =
                               coalesce(nullif(trim(p_serie), ''), '?'))
       AND (p_data IS NULL OR datadoc = p_data);
$$;

CREATE FUNCTION pkg_intrari_documente_cu_numarul(INOUT qox_result integer, p_codintr numeric,
    p_serie varchar, p_nr numeric, p_codpart numeric, p_tipdoc numeric)
LANGUAGE sql STABLE AS $$
    SELECT qo_documente_cu_numarul(p_codintr, coalesce(p_serie, ''), p_nr, p_codpart, p_tipdoc, NULL);
$$;

CREATE FUNCTION pkg_intrari_documente_cu_numarul_ext(INOUT qox_result integer, p_codintr numeric,
    p_nr numeric, p_codpart numeric, p_tipdoc numeric)
LANGUAGE sql STABLE AS $$
    SELECT qo_documente_cu_numarul(p_codintr, NULL, p_nr, p_codpart, p_tipdoc, NULL);
$$;

CREATE FUNCTION pkg_intrari_documente_cu_numarul_data(INOUT qox_result integer,
    p_codintr numeric, p_serie varchar, p_nr numeric, p_codpart numeric, p_tipdoc numeric,
    p_data varchar)
LANGUAGE sql STABLE AS $$
    SELECT qo_documente_cu_numarul(p_codintr, coalesce(p_serie, ''), p_nr, p_codpart, p_tipdoc,
                                   to_date(p_data, 'DD.MM.YYYY'));
$$;

CREATE FUNCTION pkg_intrari_documente_cu_numarul_data_ext(INOUT qox_result integer,
    p_codintr numeric, p_nr numeric, p_codpart numeric, p_tipdoc numeric, p_data varchar)
LANGUAGE sql STABLE AS $$
    SELECT qo_documente_cu_numarul(p_codintr, NULL, p_nr, p_codpart, p_tipdoc,
                                   to_date(p_data, 'DD.MM.YYYY'));
$$;

-- What is left to pay of a document: the rest of its obligations (kind and code).
CREATE FUNCTION pkg_globals_get_rest_plata_doc(INOUT qox_result numeric, p_tipdoc integer,
                                               p_coddoc numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(o.rest), 0) FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral
     WHERE g.tipdoc = p_tipdoc AND g.coddoc = p_coddoc;
$$;

-- 1 when the parent account has analytic accounts (symbols that begin with its own) valid in
-- the month, to which its balance is spread.
CREATE FUNCTION pkg_planconturi_repartizare_sold_in_luna(INOUT qox_result integer,
    p_codcont numeric, p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM ncont1 p JOIN ncont1 c ON c.codcont <> p.codcont AND c.simbol LIKE p.simbol || '_%'
                              WHERE p.codcont = p_codcont
                                AND c.anstart * 12 + c.lunastart <= p_an * 12 + p_luna)
                THEN 1 ELSE 0 END;
$$;

-- A prepaid expense: its value spread over a number of months ...
CREATE FUNCTION pkg_inchideri_getcheltluna(INOUT qox_result numeric, p_an numeric, p_luna numeric,
    p_valoare numeric, p_valoare2 numeric, p_valoare3 numeric, p_luni numeric, p_i2 numeric,
    p_i3 numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT round(CASE WHEN coalesce(p_luni, 0) > 0 THEN p_valoare / p_luni ELSE p_valoare END, 2);
$$;

-- ... or over the days of an interval ("dd.mm.yyyy"): the days of the month inside it.
CREATE FUNCTION pkg_inchideri_getcheltluna_pezile(INOUT qox_result numeric, p_an numeric,
    p_luna numeric, p_valoare numeric, p_valoare3 numeric, p_start varchar, p_stop varchar)
LANGUAGE sql IMMUTABLE AS $$
    SELECT round(p_valoare * greatest(0, least(to_date(p_stop, 'DD.MM.YYYY'),
                     (make_date(p_an::integer, p_luna::integer, 1) + INTERVAL '1 month' - INTERVAL '1 day')::date)
                   - greatest(to_date(p_start, 'DD.MM.YYYY'), make_date(p_an::integer, p_luna::integer, 1)) + 1)
                 / (to_date(p_stop, 'DD.MM.YYYY') - to_date(p_start, 'DD.MM.YYYY') + 1), 2);
$$;
