-- Settlements and payments of documents as the document-state checks read them: lines of
-- payment orders (MT103), the drawer of cheques and promissory notes, and the regularisation
-- dates of general-register rows.
CREATE TABLE plati1 (
    codplati1    bigint PRIMARY KEY,
    codplati     bigint,
    codobligpif  bigint,
    valoare      numeric(18, 2) NOT NULL DEFAULT 0
);
CREATE TABLE nsertar1 (
    codnsertar1  bigint PRIMARY KEY,
    codnsertar   bigint,
    codobligpif  bigint,
    valoare      numeric(18, 2) NOT NULL DEFAULT 0
);
CREATE TABLE general_reg (
    codgeneral  bigint NOT NULL,
    data        date
);

-- Vouchers of the deposit-return scheme of sales.
CREATE SEQUENCE seq_returo_codreturo;
CREATE TABLE returo (
    codreturo       bigint PRIMARY KEY,
    sessionid       varchar(60),
    startedat       timestamp,
    refund          integer,
    voucherbarcode  varchar(60),
    location_name   varchar(60),
    coddoc          bigint,
    tipdoc          bigint,
    is_used         integer
);

-- The company's names of the payment kinds of the cash-register kinds (the document templates,
-- MACHETE, are the jobs' file's).
CREATE TABLE tipuriplati (
    tipcasa   integer NOT NULL,
    tipplata  integer NOT NULL,
    denplata  varchar(60) NOT NULL,
    PRIMARY KEY (tipcasa, tipplata)
);

-- The company database's structure version and whether the job fields are up to date
-- (PKG_GLOBALS.GETFIRMAVERSION answers both; RESETJOBOK records the rebuild).
CREATE TABLE qo_firmaversion (
    versiune  numeric(12, 6) NOT NULL,
    jobok     integer NOT NULL DEFAULT 1
);
INSERT INTO qo_firmaversion (versiune, jobok) VALUES (26.112, 1);
CREATE FUNCTION pkg_globals_getfirmaversion(INOUT qox_result numeric, INOUT p_jobok numeric)
LANGUAGE sql STABLE AS $$ SELECT versiune, jobok::numeric FROM qo_firmaversion LIMIT 1; $$;
CREATE FUNCTION pkg_globals_resetjobok(INOUT qox_result integer)
LANGUAGE sql AS $$ UPDATE qo_firmaversion SET jobok = 1; SELECT qox_result; $$;

