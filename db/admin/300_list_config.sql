-- The configuration of lists: one row set per list id (LISTID) and version (LISTVER) in LISTS
-- (the head: name, print and header settings), LISTCOLS (the grid's columns; with CODJOB1 set,
-- the field list of a job line), LISTTITS (title rows of the columns), LISTGROUPS (grouping
-- levels; FIELDNR -1 the grand total), LISTCALC (TIP 0 calculated columns, 1 level columns,
-- 3 colour conditions), LISTSQL (TIP 0 extra columns, TIP 9 the parameters SQL), LISTGRAF (chart
-- settings), LISTPIVOT and LISTPIVOT1 (pivot fields and, per company, pivot values),
-- LISTUSERCOLS (widths learned for text columns, LISTVER -1), LISTCONFIG (statements recorded
-- for a job while configuring it), and the label layouts ETICHETE, ETICHETE1, LBZPL, LBZPL1
-- that a new version copies. Booleans of configuration rows are "T" or "F".
-- PKG_LIST_UTILS: the list engine's server helpers on these tables (sequences, version and
-- menu numbers, recording of job-configuration SQL, copying the configuration of an expert
-- list's model). Callers: the list object (creation, configuration load and save, new versions,
-- pivot dialog, job configuration) and the list catalogue's column look-ups.
SET search_path TO qormadmin, public;

CREATE SEQUENCE seq_lists_codlists;
CREATE SEQUENCE seq_listcols_codlistcols;
CREATE SEQUENCE seq_listtits_codlisttits;
CREATE SEQUENCE seq_listgroups_codlistgroups;
CREATE SEQUENCE seq_listcalc_codlistcalc;
CREATE SEQUENCE seq_listsql_codlistsql;
CREATE SEQUENCE seq_listgraf_codlistgraf;
CREATE SEQUENCE seq_listusercols_cod;
CREATE SEQUENCE seq_listpivot_codlistpivot;
CREATE SEQUENCE seq_listpivot1_codlistpivot1;

CREATE TABLE lists (
    codlists        bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,
    codset          bigint NOT NULL DEFAULT 0,    -- 0 the base set, 1 the general set
    ordine          integer NOT NULL DEFAULT 0,   -- position in the menus of lists
    name            varchar(200),                 -- "...?..." for an unnamed version
    name1           varchar(200),                 -- English name
    borderstyle     integer DEFAULT 1,
    bordercolor     integer DEFAULT 12632256,
    fixedcols       integer DEFAULT 0,
    isdocument      integer DEFAULT 0,
    packetrecords   integer DEFAULT 0,
    save_name       text,
    email_subject   text,
    email_message   text,
    sms             text,
    wordtemplate    text,
    listheader      text,
    pageheader      text,
    listfooter      text,
    pagefooter      text,
    headerdoch      integer DEFAULT 0,
    headerpaginah   integer DEFAULT 0,
    footerpaginah   integer DEFAULT 0,
    footerdoch      integer DEFAULT 0,
    pflast          integer DEFAULT 0,
    lfbreak         integer DEFAULT 0,
    printer         varchar(200),
    whereclause     varchar(4000),
    leftmargin      integer DEFAULT 0,
    rightmargin     integer DEFAULT 0,
    topmargin       integer DEFAULT 0,
    bottommargin    integer DEFAULT 0,
    copies          integer DEFAULT 1,
    papersize       integer DEFAULT 9,
    papertray       integer DEFAULT 7,
    textmode        integer DEFAULT 0,
    portret         integer DEFAULT 1,
    filteractive    integer DEFAULT 0,
    filterwarn      integer DEFAULT 0,
    centralizat     integer DEFAULT 0,
    condensed       integer DEFAULT 0,
    eightlines      integer DEFAULT 2,
    quality         integer DEFAULT 0,
    storedprocname  varchar(200),
    pivot           integer DEFAULT 0,
    grafic          integer DEFAULT 0,
    UNIQUE (listid, listver)
);

CREATE TABLE listcols (
    codlistcols     bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,
    codjob1         bigint,                       -- set: a job line's field list
    fieldnr         integer,                      -- place; -1 not shown, -2 system column
    visible         varchar(1),
    styles          integer,
    pivot           integer,
    soldcol         integer,
    fieldname       varchar(100),
    total           varchar(1),                   -- "F", "T" or "E" (from the expression)
    separator       varchar(1),
    alignment       integer,
    color           integer,
    decimalplaces   integer,
    width           integer,
    rightline       integer,
    bottomline      integer,
    fontname        varchar(60),
    fontstyle       integer,
    fontsize        integer,
    fontcolor       integer,
    numericfield    varchar(1),
    calculata       varchar(1),
    calcexpresie    text,
    calcfieldname   varchar(100),
    usercolumn      integer,                      -- 1 added by the user, 2 pivot column
    alias           varchar(100),
    display         varchar(200),
    obs             varchar(500),
    fieldsize       integer,
    fieldtype       integer,                      -- 0 text, 1 number, 2 date, 4 binary, 5 long text
    graficord       integer
);
CREATE INDEX listcols_version ON listcols (listid, listver);
CREATE INDEX listcols_job ON listcols (codjob1);

CREATE TABLE listtits (
    codlisttits     bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,
    titlenr         integer NOT NULL,
    parent          bigint NOT NULL,              -- CODLISTCOLS of the column
    pivot           integer,
    alignment       integer,
    no_title        varchar(1),
    caption         varchar(500),
    caption1        varchar(500),
    color           integer,
    fontname        varchar(60),
    fontstyle       integer,
    fontsize        integer,
    fontcolor       integer,
    rightline       integer,
    bottomline      integer
);
CREATE INDEX listtits_version ON listtits (listid, listver);

CREATE TABLE listgroups (
    codlistgroups   bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,
    fieldnr         integer NOT NULL,             -- level from 0; -1 the grand total
    hasnrcol        integer,
    color           integer,
    topstyle        integer,
    bottomstyle     integer,
    topcolor        integer,
    bottomcolor     integer,
    hasheader       varchar(1),
    hasfooter       varchar(1),
    pagebreak       varchar(1),
    skipinitsold    varchar(1),
    header          varchar(1000),
    header1         varchar(1000),
    footer          varchar(1000),
    footer1         varchar(1000),
    fieldname       varchar(100),
    grup            varchar(1),
    descresc        varchar(1),
    fontname        varchar(60),
    fontstyle       integer,
    fontsize        integer,
    fontcolor       integer,
    grafic          integer
);
CREATE INDEX listgroups_version ON listgroups (listid, listver);

CREATE TABLE listcalc (
    codlistcalc     bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,
    tip             integer NOT NULL,             -- 0 calculated, 1 level column, 3 colour
    fieldname       varchar(100),
    expresie        varchar(4000)
);
CREATE INDEX listcalc_version ON listcalc (listid, listver);

CREATE TABLE listsql (
    codlistsql      bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,
    tip             integer NOT NULL,             -- 0 extra column, 9 parameters SQL
    fieldname       varchar(100),
    tablename       varchar(100),
    joincond        varchar(4000),
    sql             text
);
CREATE INDEX listsql_version ON listsql (listid, listver);

CREATE TABLE listgraf (
    codlistgraf     bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,             -- with LISTID 0: the user's default
    tip integer, is3d integer, inversat integer, procalte integer, roundpie integer,
    barwidth integer, areeticheta integer, tipeticheta integer, aliniamentleg integer,
    tipmultibar integer, tipbar integer, tipround integer, transparenta integer,
    vertical integer, chartcolor integer, paletaculori integer, deep3d integer,
    chart3dpercent integer, angle3d integer, orthoangle integer, issmooth integer,
    bevelpercent integer, perspective integer, tilt integer, rotationangle integer,
    explodebiggest integer, checkboxes integer, seriecurenta varchar(200), linepen integer,
    eonbar integer, etransp integer, ebold integer, ealb integer, evert integer,
    eaxvert integer, bgradient integer, bstartcolor integer, bmidcolor integer,
    bendcolor integer, teecfg bytea
);

CREATE TABLE listpivot (
    codlistpivot    bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,
    fieldname       varchar(100),
    tip             integer,                      -- 0 a value field, else a pivot column
    aggfunct        integer,
    presc           varchar(30),
    tipcol          integer                       -- 0 text value, else numeric
);

CREATE TABLE listpivot1 (
    codlistpivot1   bigint PRIMARY KEY,
    firma           varchar(30),                  -- the company's short name
    listid          integer NOT NULL,
    listver         integer NOT NULL,
    ordine          integer,
    codlistpivot    bigint,
    valoare         varchar(200)
);

CREATE TABLE listusercols (
    codlistusercols bigint PRIMARY KEY,
    listid          integer NOT NULL,
    listver         integer NOT NULL,             -- -1: every version of the list
    columnname      varchar(100),
    fieldsize       integer
);

-- Statements recorded for a job while its list is configured (IDX in order), and the final
-- table's parameters (IDX 0, a JSON array of the 18 values).
CREATE TABLE listconfig (
    idlista         integer NOT NULL,
    verlista        integer NOT NULL,
    idx             integer NOT NULL,
    sqltext         text
);

-- Label layouts of a list version (the label designer's); copied to a new version.
CREATE TABLE etichete (
    listid integer, listver integer, stanga numeric, dreapta numeric, sus numeric, jos numeric,
    latime numeric, inaltime numeric, portrait integer, chenar integer, formatpagina integer,
    latimepagina numeric, inaltimepagina numeric, numecampexemplare varchar(100)
);
CREATE TABLE etichete1 (
    listid integer, listver integer, indexlocal integer, tipelement integer, unghi integer,
    tipean integer, numecamp varchar(100), text varchar(1000), stanga numeric, sus numeric,
    latime numeric, inaltime numeric, inaltimebarcod numeric, textprops varchar(1000),
    imagine bytea, grosimelinie numeric, nivel integer
);
CREATE TABLE lbzpl (
    listid integer, listver integer, format varchar(100), campexemplare varchar(100)
);
CREATE TABLE lbzpl1 (
    listid integer, listver integer, indexlocal integer, tipelement integer, unghi integer,
    tipfont integer, aliniere integer, tipean integer, numecamp varchar(100), text varchar(1000),
    stanga numeric, sus numeric, latime numeric, inaltime numeric, inaltimebarcod numeric,
    factor numeric
);

-- The next value of a sequence named by the caller; 0 reaches the caller for an unknown one.
CREATE FUNCTION pkg_list_utils_get_seq_nextval(INOUT qox_result bigint, p_schema varchar,
                                               p_sequence varchar)
LANGUAGE plpgsql AS $$
BEGIN
    qox_result := nextval(format('%I.%I', lower(p_schema), lower(p_sequence)));
EXCEPTION WHEN undefined_table OR invalid_name OR invalid_schema_name THEN
    qox_result := 0;
END;
$$;

CREATE FUNCTION pkg_list_utils_exec4listconfig(INOUT qox_result integer, p_index integer,
                                               p_listid integer, p_listver integer,
                                               p_sql text)
LANGUAGE sql AS $$
    INSERT INTO qormadmin.listconfig (idlista, verlista, idx, sqltext)
    VALUES (p_listid, p_listver, p_index, p_sql);
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_list_utils_clientselectsave(INOUT qox_result integer,
    p1 varchar, p2 varchar, p3 varchar, p4 varchar, p5 varchar, p6 varchar, p7 varchar,
    p8 varchar, p9 varchar, p10 varchar, p11 varchar, p12 varchar, p13 varchar, p14 varchar,
    p15 varchar, p16 varchar, p17 varchar, p18 varchar, p_listid integer, p_listver integer)
LANGUAGE sql AS $$
    DELETE FROM qormadmin.listconfig WHERE idlista = p_listid AND verlista = p_listver AND idx = 0;
    INSERT INTO qormadmin.listconfig (idlista, verlista, idx, sqltext)
    VALUES (p_listid, p_listver, 0, jsonb_build_array(p1, p2, p3, p4, p5, p6, p7, p8, p9, p10,
                                                      p11, p12, p13, p14, p15, p16, p17, p18)::text);
    SELECT qox_result;
$$;

-- The position of a new version in the menus of lists.
CREATE FUNCTION pkg_list_utils_nextordine(INOUT qox_result integer, p_listid integer)
LANGUAGE sql AS $$
    SELECT coalesce(max(ordine), 0) + 1 FROM qormadmin.lists WHERE listid = p_listid;
$$;

-- The next version of a list id (version 0 is the catalogue's).
CREATE FUNCTION pkg_list_utils_getnewver(INOUT qox_result integer, p_listid integer)
LANGUAGE sql AS $$
    SELECT greatest(coalesce((SELECT max(listver) FROM qormadmin.lists WHERE listid = p_listid), 0),
                    coalesce((SELECT max(listver) FROM qormadmin.listcols WHERE listid = p_listid
                              AND codjob1 IS NULL), 0)) + 1;
$$;

-- Leftovers of an earlier use of a version number are removed before the version is saved.
CREATE FUNCTION pkg_list_utils_cleartempinfo(INOUT qox_result integer, p_listid integer,
                                             p_listver integer)
LANGUAGE sql AS $$
    DELETE FROM qormadmin.listtits WHERE listid = p_listid AND listver = p_listver;
    DELETE FROM qormadmin.listcols WHERE listid = p_listid AND listver = p_listver AND codjob1 IS NULL;
    DELETE FROM qormadmin.listgroups WHERE listid = p_listid AND listver = p_listver;
    DELETE FROM qormadmin.listcalc WHERE listid = p_listid AND listver = p_listver;
    SELECT qox_result;
$$;

-- An expert list without a configuration of its own starts from its model's (version 0):
-- every row of the model is copied under the new id with new codes (titles follow their
-- columns); the head takes the expert name when one is given.
CREATE FUNCTION pkg_list_utils_clonareexpert(INOUT qox_result integer, p_model integer,
                                             p_listid integer, p_name varchar)
LANGUAGE plpgsql AS $$
DECLARE
    c qormadmin.listcols%ROWTYPE;
    code bigint;
BEGIN
    IF EXISTS (SELECT 1 FROM qormadmin.lists WHERE listid = p_listid AND listver = 0) THEN
        RETURN;
    END IF;
    INSERT INTO qormadmin.lists
    SELECT (jsonb_populate_record(l, jsonb_build_object(
               'codlists', nextval('qormadmin.seq_lists_codlists'), 'listid', p_listid,
               'name', coalesce(nullif(p_name, ''), l.name)))).*
      FROM qormadmin.lists l WHERE l.listid = p_model AND l.listver = 0;
    FOR c IN SELECT * FROM qormadmin.listcols
              WHERE listid = p_model AND listver = 0 AND codjob1 IS NULL LOOP
        code := nextval('qormadmin.seq_listcols_codlistcols');
        INSERT INTO qormadmin.listcols
        SELECT (jsonb_populate_record(c, jsonb_build_object('codlistcols', code,
                                                            'listid', p_listid))).*;
        INSERT INTO qormadmin.listtits
        SELECT (jsonb_populate_record(t, jsonb_build_object(
                   'codlisttits', nextval('qormadmin.seq_listtits_codlisttits'),
                   'listid', p_listid, 'parent', code))).*
          FROM qormadmin.listtits t WHERE t.parent = c.codlistcols;
    END LOOP;
    INSERT INTO qormadmin.listgroups
    SELECT (jsonb_populate_record(g, jsonb_build_object(
               'codlistgroups', nextval('qormadmin.seq_listgroups_codlistgroups'),
               'listid', p_listid))).*
      FROM qormadmin.listgroups g WHERE g.listid = p_model AND g.listver = 0;
    INSERT INTO qormadmin.listcalc
    SELECT (jsonb_populate_record(x, jsonb_build_object(
               'codlistcalc', nextval('qormadmin.seq_listcalc_codlistcalc'),
               'listid', p_listid))).*
      FROM qormadmin.listcalc x WHERE x.listid = p_model AND x.listver = 0;
    INSERT INTO qormadmin.listsql
    SELECT (jsonb_populate_record(x, jsonb_build_object(
               'codlistsql', nextval('qormadmin.seq_listsql_codlistsql'),
               'listid', p_listid))).*
      FROM qormadmin.listsql x WHERE x.listid = p_model AND x.listver = 0;
END;
$$;

-- What a confirmed pivot dialog clears: 1 the company's pivot values, 0 the whole pivot.
CREATE FUNCTION pkg_list_utils_resetpivotdata(INOUT qox_result integer, p_piv integer,
                                              p_listid integer, p_listver integer)
LANGUAGE sql AS $$
    DELETE FROM qormadmin.listpivot1 WHERE listid = p_listid AND listver = p_listver;
    DELETE FROM qormadmin.listpivot
     WHERE listid = p_listid AND listver = p_listver AND p_piv = 0;
    SELECT qox_result;
$$;
