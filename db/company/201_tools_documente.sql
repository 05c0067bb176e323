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

-- Lines of receptions. The work copy is read by position by the stock and reception tools:
-- 4 the unit, 11 the unit price, 12 the quantity, 20 the markup percent, 63 the parity; the
-- positions kept for the forms (RESERVAT_nn) have no role here.
CREATE TABLE intrari1 (
    codintr1       bigint PRIMARY KEY,
    codintr        bigint NOT NULL REFERENCES intrari,
    codobiect      bigint,
    tiplinie       varchar(1) DEFAULT '=',
    umsec          integer,
    denobiect      varchar(200),
    denum          varchar(30),
    codioart       bigint,
    gestimplicita  bigint,
    indexlocal     integer,
    valoare        numeric(18, 4),
    pu             numeric(18, 7),
    cant           numeric(18, 4),
    codmifix       bigint,
    restimbmf      numeric(18, 4),
    tva            numeric(18, 4),
    proctva        numeric(8, 2),
    tvaneded       integer,
    pumaximal      numeric(18, 4),
    cantum1        numeric(18, 4),
    procadaos      numeric(18, 4),
    codcontract1   bigint,
    codcomanda1    bigint,
    codintern      varchar(30),
    codextern      varchar(30),
    procdisc       numeric(8, 2),
    obs            varchar(2000),
    rezervat_27 integer, rezervat_28 integer, rezervat_29 integer, rezervat_30 integer, rezervat_31 integer,
    rezervat_32 integer, rezervat_33 integer, rezervat_34 integer, rezervat_35 integer, rezervat_36 integer,
    rezervat_37 integer, rezervat_38 integer, rezervat_39 integer, rezervat_40 integer, rezervat_41 integer,
    rezervat_42 integer, rezervat_43 integer, rezervat_44 integer, rezervat_45 integer, rezervat_46 integer,
    rezervat_47 integer, rezervat_48 integer, rezervat_49 integer, rezervat_50 integer, rezervat_51 integer,
    rezervat_52 integer, rezervat_53 integer, rezervat_54 integer, rezervat_55 integer, rezervat_56 integer,
    rezervat_57 integer, rezervat_58 integer, rezervat_59 integer, rezervat_60 integer, rezervat_61 integer,
    rezervat_62 integer,
    paritate       numeric(18, 7) NOT NULL DEFAULT 1
);

-- Reception notes; OPERAT 1: posted; TIPNIR 12: reception of a transfer.
-- Reception notes, one per warehouse of a document. Read by position: 2 the transfer, 6 the
-- date, 7 the warehouse, 9 the kind ("TipNir"), 15 the value. OPERAT 1: posted; TIPNIR 12: the
-- reception of a transfer, 13 of a price change.
CREATE TABLE nir (
    codnir       bigint PRIMARY KEY,
    codintr      bigint,
    codtransf    bigint,
    codies       bigint,
    coddvi       bigint,
    nrnir        varchar(30),
    datanir      timestamp NOT NULL DEFAULT CURRENT_DATE,
    gest         bigint NOT NULL DEFAULT 0,
    codpart      bigint,
    tipnir       integer NOT NULL DEFAULT 1,
    operat       integer NOT NULL DEFAULT 0,
    anulat       integer NOT NULL DEFAULT 0,
    curs         numeric(18, 6) NOT NULL DEFAULT 1,
    subunitatea  bigint,
    obs          varchar(200),
    valoare      numeric(18, 4) NOT NULL DEFAULT 0
);

-- Stock lots of receptions: REST is what is left in stock.
-- Stock lots: the details of reception notes; REST is what is left in stock. The reception and
-- delivery tools read the work copy by position (each column below is at its position):
-- 0 lot, 1 note, 2/4/14 the purchase, customs-import and delivery line it comes from, 3 the
-- transfer line, 6 quantity received, 7 unit, 8 item object, 9 accounting type, 10 registration
-- price, 11 markup value, 12 VAT rate as a fraction, 13 series kind, 17 extra costs, 18 quantity,
-- 19/20 rounding kinds, 22/23 secondary quantities, 27 maximal price, 34 to 36 dimensions, 39
-- non-deductible VAT of the extra costs, 44/45 names, 46 parity, 47 value, 48 to 53 the
-- accounting type's attributes (49 kept at sale price, 51 VAT in the registration price, 53 the
-- account), 54 acquisition price, 55 VAT percent, 58/59 bases of the extra costs, 60/61
-- secondary units, 65/66 their relations, 69/70 the fixed acquisition price, 77 the last extra
-- cost distributed.
CREATE TABLE nirstoc (
    codnirstoc        bigint PRIMARY KEY,
    codnir            bigint NOT NULL REFERENCES nir,
    codintr1          bigint,
    codtransf1        bigint,
    coddvi1           bigint,
    codnirstocsursa   bigint,
    cantnir           numeric(18, 4) NOT NULL DEFAULT 0,
    umsec             integer,
    codobiect         bigint NOT NULL,
    codioart          bigint,
    pret              numeric(18, 7),
    adaos             numeric(18, 7),
    tva               numeric(18, 7) NOT NULL DEFAULT 0,
    tipserie          integer NOT NULL DEFAULT 0,
    codlivr1          bigint,
    rest              numeric(18, 4) NOT NULL DEFAULT 0,
    restum1           numeric(18, 4),
    supliment         numeric(18, 4) NOT NULL DEFAULT 0,
    cant              numeric(18, 4) NOT NULL DEFAULT 0,
    rotachiz          integer NOT NULL DEFAULT 0,
    rotinreg          integer NOT NULL DEFAULT 0,
    codlocatie        bigint,
    cantum1           numeric(18, 4),
    cantum2           numeric(18, 4),
    restum2           numeric(18, 4),
    puval             numeric(18, 4),
    tg                date,
    pumaximal         numeric(18, 4),
    furn              bigint,
    dataachiz         date,
    tipdocachiz       integer,
    pretinreg         numeric(18, 4),
    codgestprod       bigint,
    tipintrarestoc    integer,
    d1                numeric(18, 7),
    d2                numeric(18, 7),
    d3                numeric(18, 7),
    codcertif         bigint,
    stare             integer NOT NULL DEFAULT 0,
    tvanededsupl      numeric(18, 4) NOT NULL DEFAULT 0,
    dataprod          date,
    obs               varchar(200),
    serielot          varchar(60),
    provizion         numeric(18, 4),
    denobiect         varchar(200),
    denum             varchar(30),
    paritate          numeric(18, 7) NOT NULL DEFAULT 1,
    valoare           numeric(18, 4) NOT NULL DEFAULT 0,
    mg                integer NOT NULL DEFAULT 1,
    difpret           integer NOT NULL DEFAULT 0,
    accizelatransfer  integer NOT NULL DEFAULT 0,
    aretvaneex        integer NOT NULL DEFAULT 0,
    sufixtvaneex      varchar(10),
    cont              bigint,
    pretachiz         numeric(18, 7),
    proctva           numeric(8, 2) NOT NULL DEFAULT 0,
    codtva            integer,
    indexmaster       integer,
    baza1             numeric(18, 7) NOT NULL DEFAULT 0,
    baza2             numeric(18, 7) NOT NULL DEFAULT 0,
    um1               integer,
    um2               integer,
    livrulterior      integer NOT NULL DEFAULT 0,
    blocatum1         numeric(18, 4),
    mgparinte         integer NOT NULL DEFAULT 0,
    relatieum1        integer NOT NULL DEFAULT 0,
    relatieum2        integer NOT NULL DEFAULT 0,
    custodieintrare   integer NOT NULL DEFAULT 0,
    codcomand1orig    bigint,
    pustandard        integer NOT NULL DEFAULT 0,
    pustandardval     numeric(18, 7) NOT NULL DEFAULT 0,
    codinterval       bigint,
    eudr_rn           varchar(60),
    eudr_vn           varchar(60),
    dataprod1         date,
    tg1               date,
    tippretmax        integer NOT NULL DEFAULT 0,
    supldistribuit    numeric(18, 4) NOT NULL DEFAULT 0
);

CREATE TABLE nserii (
    codserie  bigint PRIMARY KEY,
    serie     varchar(60) NOT NULL
);

-- Serial rows of receptions; REST 1 while the serial is in stock.
-- Serial rows of stock lots; REST 1 while the serial is in stock. Read by position: 2 the
-- serial, 3 the quantity, 11 the production date, 13 the term, 20 the lot code.
CREATE TABLE nirser (
    codnirser    bigint PRIMARY KEY,
    codnirstoc   bigint REFERENCES nirstoc,
    codserie     bigint REFERENCES nserii,
    cant         numeric(18, 4) NOT NULL DEFAULT 0,
    codinterval  bigint,
    obs          varchar(200),
    rest         numeric(18, 4) NOT NULL DEFAULT 0,
    restum1      numeric(18, 4),
    restum2      numeric(18, 4),
    cantum1      numeric(18, 4),
    codcertif    bigint,
    dataprod     date,
    stare        integer NOT NULL DEFAULT 0,
    tg           date,
    dataprod1    date,
    tg1          date,
    rezervat_16 integer, rezervat_17 integer, rezervat_18 integer, rezervat_19 integer,
    serielot     varchar(60),
    paritate     numeric(18, 7) NOT NULL DEFAULT 1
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

-- Lines of outputs. Read by position by the stock tools: 9 the unit price, 60 the custody
-- mark, 82 the parity (RESERVAT_nn are positions kept for the forms).
CREATE TABLE iesiri1 (
    codies1          bigint PRIMARY KEY,
    codies           bigint NOT NULL REFERENCES iesiri,
    codobiect        bigint,
    tiplinie         varchar(1) DEFAULT '=',
    umsec            integer,
    cant             numeric(18, 4),
    denobiect        varchar(200),
    indexlocal       integer,
    valoare          numeric(18, 4),
    pu               numeric(18, 7),
    tva              numeric(18, 4),
    proctva          numeric(8, 2),
    gestact          bigint,
    codioart         bigint,
    procdisc         numeric(8, 2),
    codobligmajorat  bigint,       -- the obligation a penalty line is for
    codcmdint1       bigint,
    codmifix         bigint,
    restimbmf        numeric(18, 4),
    codintern        varchar(30),
    codextern        varchar(30),
    obs              varchar(2000),
    rezervat_22 integer, rezervat_23 integer, rezervat_24 integer, rezervat_25 integer, rezervat_26 integer,
    rezervat_27 integer, rezervat_28 integer, rezervat_29 integer, rezervat_30 integer, rezervat_31 integer,
    rezervat_32 integer, rezervat_33 integer, rezervat_34 integer, rezervat_35 integer, rezervat_36 integer,
    rezervat_37 integer, rezervat_38 integer, rezervat_39 integer, rezervat_40 integer, rezervat_41 integer,
    rezervat_42 integer, rezervat_43 integer, rezervat_44 integer, rezervat_45 integer, rezervat_46 integer,
    rezervat_47 integer, rezervat_48 integer, rezervat_49 integer, rezervat_50 integer, rezervat_51 integer,
    rezervat_52 integer, rezervat_53 integer, rezervat_54 integer, rezervat_55 integer, rezervat_56 integer,
    rezervat_57 integer, rezervat_58 integer, rezervat_59 integer,
    custodie         integer NOT NULL DEFAULT 0,
    rezervat_61 integer, rezervat_62 integer, rezervat_63 integer, rezervat_64 integer, rezervat_65 integer,
    rezervat_66 integer, rezervat_67 integer, rezervat_68 integer, rezervat_69 integer, rezervat_70 integer,
    rezervat_71 integer, rezervat_72 integer, rezervat_73 integer, rezervat_74 integer, rezervat_75 integer,
    rezervat_76 integer, rezervat_77 integer, rezervat_78 integer, rezervat_79 integer, rezervat_80 integer,
    rezervat_81 integer,
    paritate         numeric(18, 7) NOT NULL DEFAULT 1
);

-- Extension table of outputs (configurable fields).
CREATE TABLE iesiriext (
    codies    bigint PRIMARY KEY,
    curier    varchar(60),
    nrcolete  varchar(20)
);

-- Delivery headers of outputs and transfers.
CREATE TABLE livr (
    codlivr    bigint PRIMARY KEY,
    codies     bigint,
    codtransf  bigint,
    codintr    bigint,
    carnetdoc  bigint,
    nrdoc      varchar(30),
    datalivr   date,
    gest       bigint,
    tiplivr    integer,
    operat     integer NOT NULL DEFAULT 0,
    anulat     integer NOT NULL DEFAULT 0,
    curs       numeric(18, 6) NOT NULL DEFAULT 1
);

-- Delivery lines; RESTIESVAL is what a line managed by value has still to issue from stock.
-- Delivery details: one per stock lot (and serial lot) a document line takes. The delivery
-- tools read the work copy by position: 0 the detail, 1 the header, 2/3/4 the output,
-- reception and customs-import line, 5 the lot, 6 quantity, 7 serial lot, 8 and 16 to 18 the
-- weighted average prices, 9 unit, 10/11 secondary quantities, 13 taken from reservations,
-- 25 parity, 26 warehouse, 27 accounting type, 28 item object, 31/32 registration and
-- acquisition prices, 34/35 VAT, 36 the total line, 37 to 39 the series, 42 term, 53 to 55
-- dimensions, 56 location; the others carry what the forms and packages give them.
-- RESTIESVAL is what a line managed by value has still to issue from stock.
CREATE TABLE livr1 (
    codlivr1        bigint PRIMARY KEY,
    codlivr         bigint,
    codies1         bigint,
    codintr1        bigint,
    coddvi1         bigint,
    codnirstoc      bigint,
    cant            numeric(18, 7),
    codnirser       bigint DEFAULT 0,
    pmp             numeric(18, 7),
    umsec           integer,
    cantum1         numeric(18, 4),
    cantum2         numeric(18, 4),
    restiesval      numeric(18, 4) NOT NULL DEFAULT 0,
    cantrezervat    numeric(18, 7) NOT NULL DEFAULT 0,
    codcertif       bigint,
    atribut15       bigint,
    pmpvaluta       numeric(18, 7),
    pmpdoc          numeric(18, 7),
    pmpvalutadoc    numeric(18, 7),
    codioartinterm  bigint,
    atribut20       bigint,
    codlivrval      bigint,
    blocatum1       numeric(18, 4),
    codcomanda1     bigint,
    text10          varchar(100),
    paritate        numeric(18, 7) NOT NULL DEFAULT 1,
    gest            bigint,
    codioart        bigint,
    codobiect       bigint,
    text12          varchar(100),
    tiplinie        varchar(1),
    pretinreg       numeric(18, 7),
    pretachiz       numeric(18, 7),
    valoare         numeric(18, 4),
    tva             numeric(18, 7),
    proctva         numeric(8, 2),
    codlivrtot      bigint,
    codserie        bigint,
    tipserie        integer,
    serie           varchar(60),
    procentadaos    numeric(18, 4),
    atribut41       bigint,
    tg              date,
    pumaximal       numeric(18, 4),
    furn            bigint,
    dataachiz       date,
    tipdocachiz     integer,
    codgestprod     bigint,
    subunitatea     bigint,
    difpret         integer,
    aretvaneex      integer,
    codcmdprodmat   bigint,
    codliniecomanda bigint,
    d1              numeric(18, 7),
    d2              numeric(18, 7),
    d3              numeric(18, 7),
    codlocatie      bigint,
    dataprod        date,
    stare           integer,
    obs             varchar(200),
    puval           numeric(18, 4),
    provizion       numeric(18, 4),
    serielot        varchar(60),
    dataprod1       date,
    tg1             date,
    eudr_rn         varchar(60),
    eudr_vn         varchar(60),
    codinterval     bigint
);

-- The warehouse and accounting type of delivery lines managed by value.
-- Valuation records of delivery lines managed by value: 1 the delivery line, 2 item object,
-- 3 accounting type, 4 warehouse, 5 registration price, 6 acquisition price, 7 VAT fraction.
CREATE TABLE livrval (
    codlivrval  bigint PRIMARY KEY,
    codlivr1      bigint NOT NULL,
    codobiectval  bigint,
    codioart      bigint,
    gest          bigint NOT NULL,
    pretinreg   numeric(18, 7),
    pretachiz   numeric(18, 7),
    tva         numeric(18, 7)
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
