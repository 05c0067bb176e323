-- The list packages of the partner nomenclature lists: PKG_LIST_BASE_NOMPART (list 8,
-- "Parteneri"), PKG_LIST_BASE_SEDIIPART (list 65, "Sedii parteneri", one row per partner
-- location of NAGENDA) and PKG_LIST_BASE_PERSCONTACT (list 66, "Persoane de legatura").
-- NOMPART.SETPARAMS is what the partner dialog of list 8 calls on OK: 1 lists only the partners
-- that the dialog wrote into TMP_MANEVRA_LISTE (FILTRU 'PART', VALOARE the partner's code),
-- 0 every partner; without chosen rows every partner is listed. The flag lives in the session
-- setting PKG_LIST_BASE_NOMPART.SELECTIE. SETPARAMS members of list packages are plain
-- procedures (no result slot), so a recorded call lists exactly the list's parameters.
-- Each PROCESSLIST fills the run's raw table (named TMP_LST...; any other name is refused)
-- with the columns that the list's definition declares, through PKG_LIST_STRUCT.FILLTMP.
-- Callers: the list engine's raw step (PROCESSLIST), the list dialogs and job replays
-- (SETPARAMS).

-- The raw table argument of a PROCESSLIST, checked.
CREATE FUNCTION pkg_list_base_tabela(p_table varchar) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_table IS NULL OR upper(p_table) !~ '^TMP_LST[A-Z0-9_]*$' THEN
        RAISE EXCEPTION '|Tabela de lucru invalida: %|', coalesce(p_table, 'NULL');
    END IF;
    RETURN p_table;
END;
$$;

-- The postal address of a partner location, as one text.
CREATE FUNCTION pkg_list_base_adresa(p_codagenda bigint) RETURNS varchar
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT nullif(concat_ws(', ', nullif(concat_ws(' ', 'Str. ' || a.strada, 'nr. ' || a.nr1, a.nr2), ''),
                            'bl. ' || a.bloc, 'sc. ' || a.scara, 'et. ' || a.etaj, 'ap. ' || a.apart,
                            btrim(l.den_localit)), '')::varchar
      FROM nagenda a LEFT JOIN nlocalit l ON l.codlocalit = a.codlocalit
     WHERE a.codagenda = p_codagenda;
$$;

-- The location that stands for a partner: its registered office, else its first location.
CREATE FUNCTION pkg_list_base_sediu_partener(p_codpart bigint) RETURNS bigint
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT codagenda FROM nagenda WHERE codpart = p_codpart
     ORDER BY (sediusocial <> 0) DESC, codagenda LIMIT 1;
$$;

-- The fiscal code of a partner: the one a location names, else the main one.
CREATE FUNCTION pkg_list_base_codfiscal(p_codpart bigint, p_codagenda bigint) RETURNS varchar
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT coalesce(
        (SELECT f.codfiscal FROM nagenda a JOIN npartcodfisc f ON f.codcodfisc = a.cod_codfiscal
          WHERE a.codagenda = p_codagenda),
        (SELECT f.codfiscal FROM npartcodfisc f WHERE f.codpart = p_codpart
          ORDER BY f.principal DESC, f.codfiscal LIMIT 1));
$$;

CREATE FUNCTION pkg_list_base_nompart_setparams(p_selectie integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('PKG_LIST_BASE_NOMPART.SELECTIE', coalesce(p_selectie, 0)::text, false);
END;
$$;

CREATE FUNCTION pkg_list_base_nompart_processlist(INOUT qox_result integer, p_table varchar,
                                                  p_listid numeric, p_listver numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_base_tabela(p_table);
    conditie text := 'true';
BEGIN
    IF coalesce(nullif(current_setting('PKG_LIST_BASE_NOMPART.SELECTIE', true), ''), '0') = '1'
       AND EXISTS (SELECT 1 FROM tmp_manevra_liste WHERE filtru = 'PART') THEN
        conditie := $f$p.codpart IN (SELECT valoare::bigint FROM tmp_manevra_liste
                                    WHERE filtru = 'PART' AND valoare ~ '^[0-9]+$')$f$;
    END IF;
    PERFORM pkg_list_struct_filltmp(NULL, t,
        $q$(denumire, codfiscal, tvalainc, regcom, localitate, judet, adresa, telefon, email,
            creditc, discount, categpret, distanta, nav_coddoc)
           SELECT p.den_part, s.codfiscal,
                  CASE WHEN s.codfiscal IS NULL THEN NULL
                       WHEN EXISTS (SELECT 1 FROM tvaincasare v
                                     WHERE v.codfiscal = s.codfiscal AND v.datastart <= current_date
                                       AND (v.dataend IS NULL OR v.dataend >= current_date))
                       THEN 'DA' ELSE 'NU' END,
                  p.regcom, l.den_localit, j.denumire, pkg_list_base_adresa(s.codagenda),
                  a.telefon, a.email,
                  (SELECT n.creditclient FROM npart1 n WHERE n.codpart = p.codpart
                    ORDER BY n.anstart * 12 + n.lunastart DESC LIMIT 1),
                  (SELECT max(d.procdisc) FROM npartdisc d WHERE d.codpart = p.codpart),
                  c.den_catpret, a.km, p.codpart
             FROM npart p
             CROSS JOIN LATERAL (SELECT pkg_list_base_sediu_partener(p.codpart) AS codagenda) s0
             CROSS JOIN LATERAL (SELECT s0.codagenda,
                                        pkg_list_base_codfiscal(p.codpart, s0.codagenda) AS codfiscal) s
             LEFT JOIN nagenda a ON a.codagenda = s.codagenda
             LEFT JOIN nlocalit l ON l.codlocalit = a.codlocalit
             LEFT JOIN njudet j ON j.codjudet = l.codjudet
             LEFT JOIN ncatpret c ON c.codcatpret = p.codcategpret
            WHERE $q$ || conditie);
END;
$$;

CREATE FUNCTION pkg_list_base_sediipart_processlist(INOUT qox_result integer, p_table varchar,
                                                    p_listid numeric, p_listver numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_base_tabela(p_table);
BEGIN
    PERFORM pkg_list_struct_filltmp(NULL, t,
        $q$(den_part, regcom, codfiscal, sediu, telefon, email, adresa, km, sediusocial,
            den_localit, den_judet, den_tara, den_zona, tipsediu)
           SELECT p.den_part, p.regcom, pkg_list_base_codfiscal(p.codpart, a.codagenda),
                  coalesce(a.obs, CASE WHEN a.sediusocial <> 0 THEN 'SEDIU SOCIAL' END),
                  a.telefon, a.email, pkg_list_base_adresa(a.codagenda), a.km,
                  CASE WHEN a.sediusocial <> 0 THEN 'DA' ELSE 'NU' END,
                  l.den_localit, j.denumire, r.denumire,
                  (SELECT x.zona FROM npartext x WHERE x.codpart = p.codpart
                    ORDER BY x.codnpartext LIMIT 1),
                  CASE WHEN a.sediusocial <> 0 THEN 'Sediu social' ELSE 'Punct de lucru' END
             FROM nagenda a
             JOIN npart p ON p.codpart = a.codpart
             LEFT JOIN nlocalit l ON l.codlocalit = a.codlocalit
             LEFT JOIN njudet j ON j.codjudet = l.codjudet
             LEFT JOIN ntari r ON r.codtara = l.codtara$q$);
END;
$$;

CREATE FUNCTION pkg_list_base_perscontact_processlist(INOUT qox_result integer, p_table varchar,
                                                      p_listid numeric, p_listver numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_base_tabela(p_table);
BEGIN
    PERFORM pkg_list_struct_filltmp(NULL, t,
        $q$(den_part, adresap, nume, prenume, telefon, email, id)
           SELECT p.den_part, pkg_list_base_adresa(pkg_list_base_sediu_partener(p.codpart)),
                  c.nume, c.prenume, c.telefon, c.email, c.codpersc
             FROM nperscontact c
             JOIN npart p ON p.codpart = c.codpart$q$);
END;
$$;
