-- Name and detail lookups of the general tools: the extended name of an item object, class
-- inheritance, promotional items and the discount they carry, and the dashboards' menus that
-- are listed among the menus of lists (MENUDASH).

ALTER TABLE nclasea ADD COLUMN codparinte bigint;   -- the class it belongs to, NULL at the top

CREATE FUNCTION pkg_selectarticole_getdenobiectext(INOUT qox_result varchar, p_codobiect numeric)
LANGUAGE sql STABLE AS $$
    SELECT o.denumire || coalesce(' (' || nullif(trim(o.codextern), '') || ')', '')
      FROM nartobj o WHERE o.codobiect = p_codobiect;
$$;

-- 1 when the class is the parent class or lies under it.
CREATE FUNCTION pkg_globals_is_subclas_of(INOUT qox_result integer, p_clasa numeric,
                                          p_parinte numeric)
LANGUAGE sql STABLE AS $$
    WITH RECURSIVE sus(cod, pas) AS (
        SELECT p_clasa::bigint, 0
        UNION ALL
        SELECT c.codparinte, s.pas + 1 FROM sus s JOIN nclasea c ON c.codclasea = s.cod
         WHERE c.codparinte IS NOT NULL AND s.pas < 100)
    SELECT CASE WHEN EXISTS (SELECT 1 FROM sus WHERE cod = p_parinte) THEN 1 ELSE 0 END;
$$;

-- An item object in a discount promotion running today in the session's sub-unit: 1 and the
-- discount percent (as stored); 0 and 0 otherwise. The retail form also takes the retail code.
CREATE FUNCTION qo_discount_promotie(p_codobiect numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT max(p1.procdisc) FROM promo1 p1 JOIN promo p ON p.codpromo = p1.codpromo
     WHERE p1.codobiect = p_codobiect AND p.tippromotie <> 1
       AND current_date BETWEEN p.datastart AND p.dataend;
$$;

CREATE FUNCTION pkg_selectarticole_articolpromotional(INOUT qox_result integer,
    p_codobiect numeric, OUT p_discount numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN qo_discount_promotie(p_codobiect) IS NULL THEN 0 ELSE 1 END,
           coalesce(qo_discount_promotie(p_codobiect), 0);
$$;

CREATE FUNCTION pkg_selectarticole_articolpromotionalretail(INOUT qox_result integer,
    p_codobiect numeric, p_codretail numeric, OUT p_discount numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN qo_discount_promotie(p_codobiect) IS NULL THEN 0 ELSE 1 END,
           coalesce(qo_discount_promotie(p_codobiect), 0);
$$;

CREATE FUNCTION pkg_selectarticole_getclasaofart(INOUT qox_result integer, p_codobiect numeric)
LANGUAGE sql STABLE AS $$
    SELECT a.clasa FROM nart a JOIN nartobj o ON o.codarticol = a.codarticol
     WHERE o.codobiect = p_codobiect;
$$;

-- The dashboards' menus (PROG: the program they belong to).
CREATE TABLE menudash (
    codmenudash  bigint PRIMARY KEY,
    caption      varchar(100),
    modul        varchar(30),
    menu         varchar(100),
    prog         integer NOT NULL DEFAULT 1,
    uni          integer
);
