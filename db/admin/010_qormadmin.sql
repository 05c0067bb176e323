-- Administration schema: companies, settings and the geography they point at. Read by the
-- connection set-up (company identity of a connection) and by the server.
CREATE SCHEMA qormadmin;
SET search_path TO qormadmin, public;

CREATE TABLE ntari (
    codtara        integer PRIMARY KEY,
    denumire       varchar(100) NOT NULL,
    simbauto       varchar(5),
    statcomunitar  integer NOT NULL DEFAULT 0   -- 1: member of the EU
);

CREATE TABLE njudet (
    codjudet  integer PRIMARY KEY,
    denumire  varchar(100) NOT NULL,
    simbauto  varchar(5)
);

CREATE TABLE nlocalit (
    codlocalit   integer PRIMARY KEY,
    den_localit  varchar(100) NOT NULL,
    codjudet     integer REFERENCES njudet,
    codtara      integer REFERENCES ntari,
    siruta       varchar(10)
);

-- Companies of the installation; SKEMAFIRMA is the company's schema.
CREATE TABLE firma (
    codfirma         integer PRIMARY KEY,
    denfirma         varchar(200) NOT NULL,
    skemafirma       varchar(30) NOT NULL UNIQUE,
    email            varchar(100),
    numeadmin        varchar(50),
    prenumeadmin     varchar(50),
    codfiscal        varchar(20),
    nrj              varchar(30),       -- trade-register number
    sector           varchar(10),
    strada           varchar(100),
    nr1              varchar(10),
    nr2              varchar(10),
    bloc             varchar(10),
    scara            varchar(10),
    etaj             varchar(10),
    ap               varchar(10),
    codlocalit       integer REFERENCES nlocalit,
    capitals         numeric(18, 2),
    telefon1         varchar(30),
    telefon2         varchar(30),
    fax              varchar(30),
    idfirma          varchar(30),
    version          varchar(20),
    isqoretail       integer NOT NULL DEFAULT 0,
    codpostal        varchar(10),
    tipreprezentant  bigint NOT NULL DEFAULT 0,
    codreprezentant  bigint NOT NULL DEFAULT 0,
    adresaweb        varchar(100)
);

-- Installation settings, read by key (for example SECURIZARE_ROLURI).
CREATE TABLE qo_setari (
    cheie    varchar(100) PRIMARY KEY,
    valoare  varchar(4000)
);
