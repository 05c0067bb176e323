-- The list packages of the item lists: PKG_LIST_BASE_NART (list 114, "Articole": one row per
-- item object), PKG_LIST_BASE_STOCCRITIC (list 48: the stock of each item that has stock limits
-- in the sub-unit against its minimum, optimum and maximum) and PKG_LIST_BASE_VANZARIDISCOUNT
-- (list 196: the sales of the work year in values by item and month).
-- NART.SETPARAMS is what the item dialog of list 114 calls on OK: a text the item names must
-- contain (NULL: every item) and the day ("dd.mm.yyyy", NULL: the work month) of the month whose
-- records give the accounting kind and the maximal price; the values live in the session
-- settings PKG_LIST_BASE_NART.DENUMIRE and PKG_LIST_BASE_NART.DATA.
-- The session's sub-unit (PKG_GLOBALS.SUBUNITATE) chooses the stock limits and the warehouses;
-- below 2 every sub-unit counts. On list 48, the optimum is the middle of minimum and maximum,
-- the promised stock the reserved rest, the ordered stock the rest of open supplier orders
-- (kind 8), and the difference the stock plus the ordered, less the promised and the minimum.
-- Callers: the list engine's raw step (PROCESSLIST), the list dialogs and job replays
-- (SETPARAMS).

CREATE FUNCTION pkg_list_base_subunitate() RETURNS bigint
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT CASE WHEN s >= 2 THEN s ELSE 0 END
      FROM (SELECT coalesce(pkg_globals_get('SUBUNITATE')::bigint, 0) AS s) x;
$$;

-- The month index (year * 12 + month) of the work month, or of today without one.
CREATE FUNCTION pkg_list_base_luna_lucru() RETURNS integer
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT coalesce(pkg_globals_get('ANLUCRU')::integer * 12 + pkg_globals_get('LUNALUCRU')::integer,
                    extract(year FROM current_date)::integer * 12 + extract(month FROM current_date)::integer);
$$;

CREATE FUNCTION pkg_list_base_nart_setparams(p_denumire varchar, p_data varchar) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF nullif(btrim(p_data), '') IS NOT NULL AND btrim(p_data) !~ '^\d{2}\.\d{2}\.\d{4}$' THEN
        RAISE EXCEPTION '|Data invalida: %|', p_data;
    END IF;
    PERFORM to_date(nullif(btrim(p_data), ''), 'DD.MM.YYYY');
    PERFORM set_config('PKG_LIST_BASE_NART.DENUMIRE', coalesce(btrim(p_denumire), ''), false);
    PERFORM set_config('PKG_LIST_BASE_NART.DATA', coalesce(btrim(p_data), ''), false);
END;
$$;

CREATE FUNCTION pkg_list_base_nart_processlist(INOUT qox_result integer, p_table varchar,
                                               p_listid numeric, p_listver numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_base_tabela(p_table);
    denumire text := nullif(current_setting('PKG_LIST_BASE_NART.DENUMIRE', true), '');
    data_text text := nullif(current_setting('PKG_LIST_BASE_NART.DATA', true), '');
    luna integer := pkg_list_base_luna_lucru();
    sub bigint := pkg_list_base_subunitate();
    d date;
BEGIN
    IF data_text IS NOT NULL THEN
        d := to_date(data_text, 'DD.MM.YYYY');
        luna := extract(year FROM d)::integer * 12 + extract(month FROM d)::integer;
    END IF;
    PERFORM pkg_list_struct_filltmp(NULL, t, format(
        $q$(denart, tipser, denum, denclasaa, masa, stocminim, stocmediu, stocmaxim, tiparticol,
            tipcontabil, contimplicit, codintern, codextern, producator, promotie, paramb, aretg,
            tippretmax)
           SELECT o.denumire, n.tipserie::varchar, u.den_um, c.den_clasea, o.masa,
                  s.stocmin, (s.stocmin + s.stocmax) / 2, s.stocmax, n.tiparticol,
                  io.den_ioart,
                  (SELECT i1.cont FROM ioart1 i1 WHERE i1.codioart = io.codioart
                      AND i1.anstart * 12 + i1.lunastart <= %1$s
                    ORDER BY i1.anstart * 12 + i1.lunastart DESC LIMIT 1),
                  btrim(o.codintern), btrim(o.codextern), pr.den_part,
                  CASE WHEN o.promotie <> 0 THEN 'DA' ELSE 'NU' END, o.paritate,
                  CASE WHEN n.aretg <> 0 THEN 'DA' ELSE 'NU' END,
                  (SELECT CASE o1.tippretmax WHEN 0 THEN 'Fara' ELSE 'Tip ' || o1.tippretmax END
                     FROM nartobj1 o1 WHERE o1.codobiect = o.codobiect
                      AND o1.anstart * 12 + o1.lunastart <= %1$s
                    ORDER BY o1.anstart * 12 + o1.lunastart DESC LIMIT 1)
             FROM nartobj o
             JOIN nart n ON n.codarticol = o.codarticol
             LEFT JOIN num u ON u.codum = n.um
             LEFT JOIN nclasea c ON c.codclasea = n.clasa
             LEFT JOIN npart pr ON pr.codpart = o.codproducator
             LEFT JOIN LATERAL (SELECT min(x.stocmin) AS stocmin, max(x.stocmax) AS stocmax
                                  FROM nartobjsubunit x
                                 WHERE x.codobiect = o.codobiect
                                   AND (%2$s = 0 OR x.subunitate = %2$s)) s ON true
             LEFT JOIN LATERAL (SELECT a1.codioart FROM nart1 a1 WHERE a1.codarticol = n.codarticol
                                   AND a1.anstart * 12 + a1.lunastart <= %1$s
                                 ORDER BY a1.anstart * 12 + a1.lunastart DESC LIMIT 1) a ON true
             LEFT JOIN ioart io ON io.codioart = a.codioart
            WHERE %3$L IS NULL OR upper(o.denumire) LIKE '%%' || upper(%3$L) || '%%'$q$,
        luna, sub, denumire));
END;
$$;

CREATE FUNCTION pkg_list_base_stoccritic_processlist(INOUT qox_result integer, p_table varchar,
                                                     p_listid numeric, p_listver numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_base_tabela(p_table);
    sub bigint := pkg_list_base_subunitate();
BEGIN
    PERFORM pkg_list_struct_filltmp(NULL, t, format(
        $q$(art, um, stoc, stocmin, stocmed, stocmax, rezervari, comenzi, dif, prod, codextern,
            codintern)
           SELECT o.denumire, u.den_um, k.stoc, l.stocmin, (l.stocmin + l.stocmax) / 2, l.stocmax,
                  k.rezervari, k.comenzi, k.stoc + k.comenzi - k.rezervari - l.stocmin,
                  pr.den_part, btrim(o.codextern), btrim(o.codintern)
             FROM (SELECT x.codobiect, min(x.stocmin) AS stocmin, max(x.stocmax) AS stocmax
                     FROM nartobjsubunit x WHERE %1$s = 0 OR x.subunitate = %1$s
                    GROUP BY x.codobiect) l
             JOIN nartobj o ON o.codobiect = l.codobiect
             JOIN nart n ON n.codarticol = o.codarticol
             LEFT JOIN num u ON u.codum = n.um
             LEFT JOIN npart pr ON pr.codpart = o.codproducator
             CROSS JOIN LATERAL (
                 SELECT coalesce((SELECT sum(s.rest) FROM nirstoc s
                                   JOIN nir r ON r.codnir = s.codnir
                                   JOIN ngest g ON g.codgest = r.gest
                                  WHERE s.codobiect = o.codobiect
                                    AND (%1$s = 0 OR g.codsubunit = %1$s)), 0) AS stoc,
                        coalesce((SELECT sum(z.rest) FROM rezervats z
                                   JOIN nirstoc s ON s.codnirstoc = z.codnirstoc
                                  WHERE s.codobiect = o.codobiect), 0) AS rezervari,
                        coalesce((SELECT sum(c1.restacceptat) FROM comanda1 c1
                                   JOIN comanda c ON c.codcomanda = c1.codcomanda
                                  WHERE c1.codobiect = o.codobiect AND c.tipdoc = 8
                                    AND c.inchisa = 0 AND c.anulat = 0
                                    AND (%1$s = 0 OR c.subunitatea = %1$s)), 0) AS comenzi) k$q$,
        sub));
END;
$$;

CREATE FUNCTION pkg_list_base_vanzaridiscount_processlist(INOUT qox_result integer,
                                                          p_table varchar, p_listid numeric,
                                                          p_listver numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_base_tabela(p_table);
    an integer := pkg_list_base_luna_lucru() / 12;
    sub bigint := pkg_list_base_subunitate();
BEGIN
    -- The month index of December is a multiple of 12: its year is one less.
    IF pkg_list_base_luna_lucru() % 12 = 0 THEN
        an := an - 1;
    END IF;
    PERFORM pkg_list_struct_filltmp(NULL, t, format(
        $q$(measure, explicatie, valori, anluna, nivel)
           SELECT 'Valoare vanzari', o.denumire, sum(round(l.cant * l.pu, 2)),
                  to_char(d.datadoc, 'YYYY/MM'), to_char(d.datadoc, 'YYYYMM')
             FROM iesiri d
             JOIN iesiri1 l ON l.codies = d.codies
             JOIN nartobj o ON o.codobiect = l.codobiect
            WHERE d.anulat = 0 AND extract(year FROM d.datadoc) = %1$s
              AND (%2$s = 0 OR d.subunitatea = %2$s)
            GROUP BY o.denumire, to_char(d.datadoc, 'YYYY/MM'), to_char(d.datadoc, 'YYYYMM')$q$,
        an, sub));
END;
$$;
