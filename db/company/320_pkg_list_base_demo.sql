-- PKG_LIST_BASE_DEMO: the list package of the demo sales list (a test list of the list
-- engine). PROCESSLIST fills the run's raw table from LISTA_DEMO through the fill helper of
-- PKG_LIST_STRUCT. Its parameters are those every list package gets: the raw table, the list
-- id and the list version. Callers: the list object's raw step, for lists whose procedure is
-- PKG_LIST_BASE_DEMO.PROCESSLIST (tests and the demo company).

CREATE TABLE lista_demo (
    den    varchar(200) NOT NULL,   -- partner
    grupa  varchar(30),             -- group of partners
    val    numeric(15, 2),          -- sold value
    d      date                     -- date of the sale
);

CREATE FUNCTION pkg_list_base_demo_processlist(INOUT qox_result integer, p_table varchar,
                                               p_listid numeric, p_listver numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM pkg_list_struct_filltmp(NULL, p_table,
        '(den, grupa, val, d) SELECT den, grupa, val, d FROM lista_demo');
END;
$$;
