-- The configured actions and fields of documents, and the audit of field changes.
-- The configurable tables of the tools (CFGTABLES1 fields, CFGTABLES2 predefined values) are
-- these same tables.
-- CFGACTIONS: SQL actions that the run-time designer attaches to a document type (TIPDOC):
-- TIPSQL 1 runs on the in-memory SQLite copy of the document, 2 on the database; TIP 1 is a
-- warning, 2 a validation, 3 a query, 4 a data import; ID chooses a query action; SQLITE is the
-- text and MESAJ the message (column order is read by position). CFGTABLES, CFGTABLES1 and
-- CFGTABLES2 are the configured-fields dictionary (tables, their fields, predefined values);
-- EXTCFGTABLE is the shape of TMP_EXTCFGTABLE, the session's copy of the program's built-in
-- list of extensible tables (number, extension table, description, master table, link key,
-- state, document kind), refilled by the tools at every company opening.
-- Callers: the master table's validations, configured SQL and cursors, the data source's
-- to-be-updated copy and SQL on change (framework/db), through the designer's queries.
-- PASS_MODIF: one row per audited change of a field, written by WritePassModif when a document
-- is posted or cancelled.

CREATE TABLE cfgactions (
    codcfgactions  bigint PRIMARY KEY,
    tipdoc         integer NOT NULL,
    tipsql         integer NOT NULL,
    tip            integer NOT NULL,
    id             integer,
    sqlite         text,
    mesaj          varchar(1000)
);

CREATE TABLE cfgtables (
    codcfgtable  bigint PRIMARY KEY,
    numetabela   varchar(60) NOT NULL,
    numemaster   varchar(60),
    tipdoc       integer NOT NULL DEFAULT 0,
    tipconfig    integer NOT NULL DEFAULT 0
);

CREATE TABLE cfgtables1 (
    codcfgtable1   bigint PRIMARY KEY,
    codcfgtable    bigint NOT NULL REFERENCES cfgtables,
    indexlocal     integer,
    numecamp       varchar(60) NOT NULL,
    caption        varchar(100),
    tip            varchar(1),          -- "D" date, "N" number, "S" text
    marime         integer,
    zecimale       integer,
    colwidth       integer,
    color          integer,
    obligatoriu    integer NOT NULL DEFAULT 0,
    nomlink        integer NOT NULL DEFAULT 0,
    lookupdisplay  varchar(100),
    filtruafis     varchar(200),
    hastotal       integer,
    iscalc         integer,
    used           integer,
    tobeupdated    integer NOT NULL DEFAULT 0,
    suplimsql      text,
    sqlonchange    text,
    tmp            integer
);

CREATE TABLE cfgtables2 (
    codcfgtable2  bigserial PRIMARY KEY,
    codcfgtable1  bigint NOT NULL REFERENCES cfgtables1,
    valoare       varchar(200)
);

CREATE TABLE extcfgtable (
    cod_extcfgtable  integer PRIMARY KEY,
    nume_tabela      varchar(20) NOT NULL,
    descriere        varchar(80),
    master_table     varchar(20),
    link_key         varchar(50),
    state            integer,
    tip_doc          integer
);

INSERT INTO qo_temps (tabela) VALUES ('EXTCFGTABLE');

CREATE TABLE pass_modif (
    datamodif  timestamp NOT NULL DEFAULT localtimestamp,
    persmodif  varchar(100),
    codmaster  bigint,
    tablename  varchar(60),
    fieldname  varchar(60),
    oldvalue   varchar(4000),
    newvalue   varchar(4000),
    explic     varchar(1000)
);

CREATE INDEX pass_modif_master ON pass_modif (tablename, codmaster);
