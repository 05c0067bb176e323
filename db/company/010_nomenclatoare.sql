-- Company nomenclatures that the data layer itself reads: partners with their fiscal codes and
-- addresses, sub-units, banks and bank accounts (company identity readers of a connection).
-- Towns, counties and countries are those of the administration schema (on the search path).

CREATE TABLE npart (
    codpart   bigint PRIMARY KEY,
    den_part  varchar(200) NOT NULL,
    regcom    varchar(30)
);

CREATE TABLE npartcodfisc (
    codpart    bigint NOT NULL REFERENCES npart,
    codfiscal  varchar(20) NOT NULL,
    principal  integer NOT NULL DEFAULT 0,   -- 1: the partner's main fiscal code
    PRIMARY KEY (codpart, codfiscal)
);

CREATE TABLE nbank (
    codbank   integer PRIMARY KEY,
    denumire  varchar(100) NOT NULL,
    codswift  varchar(20)
);

CREATE TABLE nbankcont (
    codbankcont  integer PRIMARY KEY,
    codbank      integer REFERENCES nbank,
    nrcont       varchar(40) NOT NULL
);

CREATE TABLE nsubunit (
    codsubunit       bigint PRIMARY KEY,
    den_subunit      varchar(200) NOT NULL,
    numepresc        varchar(30),
    cif              varchar(20),
    regcom           varchar(30),
    codbankcont      integer REFERENCES nbankcont,
    codbankconttrez  integer REFERENCES nbankcont,
    efact            integer NOT NULL DEFAULT 0   -- 1: issues its own e-invoices
);

-- Addresses of partners and sub-units; SEDIUSOCIAL bit 4 marks the registered office.
CREATE TABLE nagenda (
    codagenda    bigint PRIMARY KEY,
    codpart      bigint REFERENCES npart,
    codsubunit   bigint REFERENCES nsubunit,
    email        varchar(100),
    gln          varchar(20),
    sector       integer,
    strada       varchar(100),
    nr1          integer,
    nr2          varchar(10),
    bloc         varchar(10),
    scara        varchar(10),
    etaj         varchar(10),
    apart        varchar(10),
    codlocalit   integer REFERENCES qormadmin.nlocalit,
    telefon      varchar(30),
    sediusocial  integer NOT NULL DEFAULT 0,
    codpostal    varchar(10)
);
