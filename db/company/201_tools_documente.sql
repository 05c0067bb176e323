-- Documents and stock as the general tools read them: receptions with their stock lots and
-- serials, outputs with deliveries, orders with their lines, reservations and production
-- materials, inventories, transfers, treasury, payment obligations and settlements, retail
-- receipts (emulation), promotions, offers, declaration status, consignment notes,
-- configurable tables, fixed assets and the degressive depreciation table.
-- Document kinds (TIPDOC) are the one numbering of the suite.

CREATE TABLE intrari (
    codintr      bigint PRIMARY KEY,
    tipdoc       integer NOT NULL,
    an           integer NOT NULL,
    luna         integer NOT NULL,
    codpart      bigint,
    prefixdoc    varchar(10),
    nrdoc        varchar(30),
    datadoc      date,
    anulat       integer NOT NULL DEFAULT 0
);

CREATE TABLE intrari1 (
    codintr1     bigint PRIMARY KEY,
    codintr      bigint NOT NULL REFERENCES intrari,
    codobiect    bigint,
    cant         numeric(18, 4),
    pu           numeric(18, 4),
    codmifix     bigint,
    restimbmf    numeric(18, 4)
);

-- Reception notes; OPERAT 1: posted; TIPNIR 12: reception of a transfer.
CREATE TABLE nir (
    codnir   bigint PRIMARY KEY,
    codintr  bigint,
    gest     bigint NOT NULL,
    datanir  timestamp NOT NULL,
    operat   integer NOT NULL DEFAULT 0,
    anulat   integer NOT NULL DEFAULT 0,
    tipnir   integer NOT NULL DEFAULT 1
);

-- Stock lots of receptions: REST is what is left in stock.
CREATE TABLE nirstoc (
    codnirstoc  bigint PRIMARY KEY,
    codnir      bigint NOT NULL REFERENCES nir,
    codobiect   bigint NOT NULL,
    codioart    bigint,
    cantnir     numeric(18, 4) NOT NULL DEFAULT 0,
    rest        numeric(18, 4) NOT NULL DEFAULT 0,
    restum1     numeric(18, 4),
    pret        numeric(18, 4),
    adaos       numeric(18, 4),
    puval       numeric(18, 4),
    pretinreg   numeric(18, 4),
    dataachiz   date,
    tg          date,
    codlocatie  bigint,
    tipserie    integer NOT NULL DEFAULT 0,
    d1          numeric(18, 7),
    d2          numeric(18, 7),
    d3          numeric(18, 7)
);

CREATE TABLE nserii (
    codserie  bigint PRIMARY KEY,
    serie     varchar(60) NOT NULL
);

-- Serial rows of receptions; REST 1 while the serial is in stock.
CREATE TABLE nirser (
    codnirser    bigint PRIMARY KEY,
    codnirstoc   bigint REFERENCES nirstoc,
    codserie     bigint REFERENCES nserii,
    codinterval  bigint,
    rest         numeric(18, 4) NOT NULL DEFAULT 0,
    restum1      numeric(18, 4),
    tg           date
);

CREATE TABLE iesiri (
    codies       bigint PRIMARY KEY,
    tipdoc       integer NOT NULL,
    tipfactura   integer,
    prefixdoc    varchar(10),
    nrdoc        varchar(30),
    datadoc      timestamp,
    valdoc       numeric(18, 2),
    codpart      bigint,
    codlocatie   bigint,
    subunitatea  bigint,
    codcentru    bigint,
    nri          varchar(60),          -- transport document number
    listat       integer,
    anulat       integer NOT NULL DEFAULT 0
);

CREATE TABLE iesiri1 (
    codies1          bigint PRIMARY KEY,
    codies           bigint NOT NULL REFERENCES iesiri,
    codobiect        bigint,
    cant             numeric(18, 4),
    pu               numeric(18, 4),
    codobligmajorat  bigint,       -- the obligation a penalty line is for
    codcmdint1       bigint,
    codmifix         bigint,
    restimbmf        numeric(18, 4)
);

-- Extension table of outputs (configurable fields).
CREATE TABLE iesiriext (
    codies    bigint PRIMARY KEY,
    curier    varchar(60),
    nrcolete  varchar(20)
);

CREATE TABLE livr (
    codlivr   bigint PRIMARY KEY,
    codies    bigint,
    tiplivr   integer,
    datalivr  date
);

-- Delivery lines; RESTIESVAL is what a line managed by value has still to issue from stock.
CREATE TABLE livr1 (
    codlivr1    bigint PRIMARY KEY,
    codlivr     bigint REFERENCES livr,
    codnirstoc  bigint,
    codobiect   bigint,
    cant        numeric(18, 4),
    restiesval  numeric(18, 4) NOT NULL DEFAULT 0
);

-- The warehouse and accounting type of delivery lines managed by value.
CREATE TABLE livrval (
    codlivrval  bigint PRIMARY KEY,
    codlivr1    bigint NOT NULL,
    gest        bigint NOT NULL,
    codioart    bigint
);

CREATE TABLE iesvallink (
    codiesvallink  bigint PRIMARY KEY,
    codlivr1       bigint NOT NULL
);

CREATE TABLE transf (
    codtransf  bigint PRIMARY KEY,
    tipdoc     integer NOT NULL,
    listat     integer
);

CREATE TABLE trezor (
    codtrezor  bigint PRIMARY KEY,
    tipdoc     integer NOT NULL,
    listat     integer
);

-- Orders of every kind; kind 18 are customer orders, 8 supplier orders, 43 and 53 internal and
-- production orders, 44 and 60 transfers between sub-units.
CREATE TABLE comanda (
    codcomanda    bigint PRIMARY KEY,
    tipdoc        integer NOT NULL,
    prefixdoc     varchar(10),
    nrdoc         varchar(30),
    datadoc       date,
    partener      bigint,
    codlocatie    bigint,
    codgest       bigint,
    agent         bigint,
    operat        integer NOT NULL DEFAULT 0,
    anulat        integer NOT NULL DEFAULT 0,
    inchisa       integer NOT NULL DEFAULT 0,
    displivrare   integer NOT NULL DEFAULT 0,
    subunitatea   bigint,
    subunitsursa  bigint,
    curs          numeric(18, 6),
    nri           varchar(60),
    listat        integer,
    listatcertif  integer
);

CREATE TABLE comanda1 (
    codcomanda1     bigint PRIMARY KEY,
    codcomanda      bigint NOT NULL REFERENCES comanda,
    codobiect       bigint,
    cantacceptat    numeric(18, 4) NOT NULL DEFAULT 0,
    restacceptat    numeric(18, 4) NOT NULL DEFAULT 0,
    termen          date,
    consum          integer NOT NULL DEFAULT 0,
    pu              numeric(18, 4),
    faranivelaprob  integer,
    restlansat      numeric(18, 4) NOT NULL DEFAULT 0
);

-- Extension tables of orders: COMANDL for orders delivered (DISPLIVRARE 1), COMANDC otherwise.
CREATE TABLE comandl (
    codcomanda  bigint PRIMARY KEY,
    curier      varchar(60)
);

CREATE TABLE comandc (
    codcomanda  bigint PRIMARY KEY,
    curier      varchar(60)
);

CREATE TABLE cmdlivrlink (
    codcmdlivrlink   bigint PRIMARY KEY,
    codliniecomanda  bigint NOT NULL,
    cant             numeric(18, 4) NOT NULL DEFAULT 0
);

CREATE TABLE intrlink (
    codintrlink      bigint PRIMARY KEY,
    codintr1         bigint NOT NULL,
    codliniecomanda  bigint,
    codlinieaviz     bigint
);

-- Materials (TIP 1) and products of production-order lines.
CREATE TABLE cmdprodmat (
    codcmdprodmat  bigint PRIMARY KEY,
    codcomanda1    bigint NOT NULL REFERENCES comanda1,
    codobiect      bigint NOT NULL,
    tip            integer NOT NULL DEFAULT 1,
    cant           numeric(18, 4) NOT NULL DEFAULT 0,
    rest           numeric(18, 4) NOT NULL DEFAULT 0
);

CREATE TABLE programf1 (
    codprogramf1    bigint PRIMARY KEY,
    codcmdprodmat   bigint NOT NULL,
    cantprogramat   numeric(18, 4) NOT NULL DEFAULT 0,
    termen          date
);

CREATE TABLE intrprodlink (
    codintrprodlink  bigint PRIMARY KEY,
    codliniecomanda  bigint,
    codprogramf1     bigint,
    cant             numeric(18, 4) NOT NULL DEFAULT 0
);

CREATE TABLE inventar (
    codinventar   bigint PRIMARY KEY,
    nrinventar    varchar(30),
    datainventar  date,
    gestiune      bigint,
    subunitate    bigint
);

CREATE TABLE inventar1 (
    codinventar1  bigint PRIMARY KEY,
    codinventar   bigint NOT NULL REFERENCES inventar
);

-- Reservations of stock lots by order lines (or inventory lines); REST is still reserved.
CREATE TABLE rezervats (
    codrezervat   bigint PRIMARY KEY,
    codnirstoc    bigint NOT NULL DEFAULT 0,
    codnirser     bigint,
    codcomanda1   bigint NOT NULL DEFAULT 0,
    codinventar1  bigint,
    rest          numeric(18, 4) NOT NULL DEFAULT 0
);

-- Retail receipts (emulated cash registers) and their lines.
CREATE TABLE ncasemarcat (
    codcasemarcat  bigint PRIMARY KEY,
    denumire       varchar(60),
    subunitatea    bigint,
    tipcasa        integer
);

CREATE TABLE emulare (
    codemulare     bigint PRIMARY KEY,
    codcasamarcat  bigint NOT NULL,
    nrbon          integer,
    databon        date,
    preluat        integer NOT NULL DEFAULT 0,
    facturare      integer NOT NULL DEFAULT 0
);

CREATE TABLE emulare1 (
    codemulare1  bigint PRIMARY KEY,
    codemulare   bigint NOT NULL REFERENCES emulare,
    codobiect    bigint NOT NULL,
    codgest      bigint,
    codioart     bigint,
    cant         numeric(18, 4) NOT NULL DEFAULT 0,
    pretnirstoc  numeric(18, 4),
    codcomanda1  bigint
);

CREATE SEQUENCE seq_emulare_codemulare;
CREATE SEQUENCE seq_emulare_bonid;

-- Stock kept outside the books.
CREATE TABLE stocfake (
    codobiect  bigint NOT NULL,
    cant       numeric(18, 4) NOT NULL DEFAULT 0,
    pret       numeric(18, 4) NOT NULL DEFAULT 0
);

-- Promotions: TIPPROMOTIE 1 a fixed price, otherwise a discount; PROMOSUB lists the sub-units
-- a promotion applies to besides its own.
CREATE TABLE promo (
    codpromo     bigint PRIMARY KEY,
    tippromotie  integer NOT NULL DEFAULT 1,
    tipconditie  integer NOT NULL DEFAULT 0,
    datastart    date NOT NULL,
    dataend      date NOT NULL,
    subunitatea  bigint
);

CREATE TABLE promo1 (
    codpromo1    bigint PRIMARY KEY,
    codpromo     bigint NOT NULL REFERENCES promo,
    codobiect    bigint NOT NULL,
    cant         numeric(18, 4) NOT NULL DEFAULT 0,
    pretamanunt  numeric(18, 4),
    pret         numeric(18, 4),
    procdisc     numeric(8, 2)
);

CREATE TABLE promoprag (
    codpromoprag  bigint PRIMARY KEY,
    codpromo      bigint NOT NULL REFERENCES promo,
    cantmin       numeric(18, 4) NOT NULL,
    procdisc      numeric(8, 2)
);

CREATE TABLE promosub (
    codpromo    bigint NOT NULL REFERENCES promo,
    subunitate  bigint NOT NULL,
    PRIMARY KEY (codpromo, subunitate)
);

-- Offers (kind 51 customer offers) and their lines.
CREATE TABLE oferta (
    codoferta     bigint PRIMARY KEY,
    tipdoc        integer NOT NULL,
    ofertat       integer,
    datacerere    date,
    moneda        integer NOT NULL DEFAULT 0,
    subunitatea   bigint,
    toatesubunit  integer,
    datastart     date,
    dataend       date
);

CREATE TABLE oferta1 (
    codoferta1  bigint PRIMARY KEY,
    codoferta   bigint NOT NULL REFERENCES oferta,
    codobiect   bigint NOT NULL,
    pret        numeric(18, 4),
    procadaos   numeric(8, 2),
    cantmin     numeric(18, 4) NOT NULL DEFAULT 0
);

-- Payment obligations (SEMNIFICATIE 200: client invoices), their documents and settlements.
CREATE TABLE general (
    codgeneral  bigint PRIMARY KEY,
    tipdoc      integer NOT NULL,
    coddoc      bigint NOT NULL,
    moneda      integer
);

-- Oracle's ADD_DAYS of the texts written for both dialects.
CREATE FUNCTION add_days(p_data date, p_zile integer) RETURNS date
LANGUAGE sql IMMUTABLE AS $$ SELECT p_data + p_zile; $$;
CREATE FUNCTION add_days(p_data timestamp, p_zile integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT p_data + p_zile * INTERVAL '1 day'; $$;

CREATE TABLE obligpif (
    codobligpif   bigint PRIMARY KEY,
    codpart       bigint,
    codgeneral    bigint,
    semnificatie  integer,
    termen        date,
    gratie        integer,
    valoare       numeric(18, 2) NOT NULL DEFAULT 0,
    rest          numeric(18, 2) NOT NULL DEFAULT 0,
    majorari      numeric(8, 4)
);

CREATE TABLE stingere (
    codstingere      bigint PRIMARY KEY,
    codstingatorpif  bigint,
    codstinspif      bigint,
    valoare          numeric(18, 2) NOT NULL DEFAULT 0,
    valstopaj        numeric(18, 2),
    dincaretva       numeric(18, 2)
);

-- Declaration files of documents (a reception of kind k is stored under TIPDOC k + 100).
CREATE TABLE statusdecl (
    codstatusdecl  bigserial PRIMARY KEY,
    tipdoc         integer NOT NULL,
    coddoc         bigint NOT NULL,
    filename       varchar(1000)
);

-- Consignment notes of a document (CURIER 1 FAN Courier, 3 Transilvania Post).
CREATE TABLE awbcomanda (
    codawb      bigserial PRIMARY KEY,
    tipdoc      integer NOT NULL,
    codcomanda  bigint NOT NULL,
    numar       varchar(60),
    curier      integer,
    postat      integer NOT NULL DEFAULT 0
);

-- Configurable tables: declared fields (CFGTABLES1) and their predefined values (CFGTABLES2)
-- are defined once, with the configured-fields dictionary, in 101_cfgactions.sql.

-- Fixed assets: the asset (TIP "MF") and its receptions, and accounting notes.
CREATE TABLE mifix (
    codmifix    bigint PRIMARY KEY,
    nrinventar  varchar(30) NOT NULL,
    tip         varchar(5) NOT NULL DEFAULT 'MF'
);

CREATE TABLE mifix1 (
    codmifix1   bigint PRIMARY KEY,
    codmifix    bigint NOT NULL REFERENCES mifix,
    codnirstoc  bigint
);

CREATE TABLE nc (
    codnc  bigint PRIMARY KEY
);

CREATE TABLE nc1 (
    codnc1     bigint PRIMARY KEY,
    codnc      bigint NOT NULL REFERENCES nc,
    codmifix   bigint,
    valoare    numeric(18, 2),
    restimbmf  numeric(18, 4)
);

-- The degressive depreciation table: per month of validity, one row per duration in years
-- (UTILIZARE); read by position: the third column, the fifth (percent), sixth and seventh.
CREATE TABLE degresiva (
    coddegres  bigint PRIMARY KEY,
    an         integer NOT NULL,
    luna       integer NOT NULL
);

CREATE TABLE degresiva1 (
    coddegres1  bigint PRIMARY KEY,
    coddegres   bigint NOT NULL REFERENCES degresiva,
    ani1        integer NOT NULL,          -- years of the first phase
    utilizare   integer NOT NULL,          -- the duration in years
    procent     numeric(8, 4) NOT NULL,
    ani2        integer NOT NULL,
    ani3        integer NOT NULL
);

-- Work copies of the documents whose marks are set on the saved document and its copy at once.
INSERT INTO qo_temps (tabela) VALUES ('IESIRI'), ('COMANDA'), ('TRANSF'), ('TREZOR');
