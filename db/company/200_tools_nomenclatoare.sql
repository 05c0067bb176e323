-- Nomenclatures read by the general tools (one-query readers, month records, stock and price
-- information, code checks): units, items and item objects with their month records, classes,
-- warehouses, locations, accounting types of stock, VAT rates, currencies, price categories and
-- prices, persons, month records of partners and addresses, retail partners.
-- Month records follow one rule: the row of a thing valid in a month is its row with the
-- greatest ANSTART * 12 + LUNASTART not after that month; the tables that other code joins on
-- an interval also keep ALSTART (= ANSTART * 12 + LUNASTART) and ALSTOP (the month before the
-- next row starts, 999999 for the last row), kept by QO_MONTH_INTERVALS.

-- Columns of the partner, address, bank and fiscal-code tables of the data layer that the tools
-- read as well.
ALTER TABLE npart ADD COLUMN blocatfurn integer;          -- 1: purchases from it are blocked
ALTER TABLE npart ADD COLUMN codcategpret bigint;         -- its sale price category
ALTER TABLE npart ADD COLUMN codclasa bigint;             -- partner class
CREATE SEQUENCE npartcodfisc_seq;
ALTER TABLE npartcodfisc ADD COLUMN codcodfisc bigint NOT NULL DEFAULT nextval('npartcodfisc_seq');
CREATE UNIQUE INDEX npartcodfisc_cod ON npartcodfisc (codcodfisc);
ALTER TABLE nagenda ADD COLUMN obs varchar(200);          -- the location's text
ALTER TABLE nagenda ADD COLUMN km numeric(12, 2);
ALTER TABLE nagenda ADD COLUMN codcoresp bigint;          -- the address it corresponds to
ALTER TABLE nagenda ADD COLUMN cod_codfiscal bigint;      -- NPARTCODFISC.CODCODFISC that applies
ALTER TABLE nbank ADD COLUMN simbol varchar(20);
ALTER TABLE nbankcont ADD COLUMN codmoneda integer NOT NULL DEFAULT 0;
ALTER TABLE nbankcont ADD COLUMN subunitatea bigint;

-- Rebuilds ALSTART and ALSTOP of a month table from ANSTART and LUNASTART, per key column.
CREATE FUNCTION qo_month_intervals(p_table varchar, p_key varchar) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format(
        'UPDATE %1$I t SET alstart = v.m, alstop = coalesce(v.nxt - 1, 999999)
           FROM (SELECT ctid AS id, anstart * 12 + lunastart AS m,
                        lead(anstart * 12 + lunastart) OVER (PARTITION BY %2$I
                            ORDER BY anstart * 12 + lunastart) AS nxt
                   FROM %1$I) v
          WHERE t.ctid = v.id', lower(p_table), lower(p_key));
END;
$$;

CREATE TABLE nmonede (
    codmoneda  integer PRIMARY KEY,       -- 0: the national currency
    simbol     varchar(10) NOT NULL,
    denumire   varchar(50)
);

CREATE TABLE num (
    codum     integer PRIMARY KEY,
    den_um    varchar(20) NOT NULL,
    tipum     integer NOT NULL DEFAULT 0,   -- 1: weighed
    zecimale  integer NOT NULL DEFAULT 2
);

-- Secondary and packaging units: PARITATE base units make one.
CREATE TABLE num1 (
    codum1     integer PRIMARY KEY,
    codum      integer REFERENCES num,
    den_um1    varchar(30) NOT NULL,
    paritate   numeric(18, 7) NOT NULL DEFAULT 1,
    secundara  integer NOT NULL DEFAULT 1,  -- 0: the row of the base unit itself
    codump     integer,
    zecimale   integer NOT NULL DEFAULT 2   -- decimals of quantities in this unit
);

CREATE TABLE nclasea (
    codclasea  bigint PRIMARY KEY,
    den_clasea varchar(100) NOT NULL
);

CREATE TABLE ntva (
    codtva   integer PRIMARY KEY,
    den_tva  varchar(50) NOT NULL
);

CREATE TABLE ntva1 (
    codntva1     bigint PRIMARY KEY,
    codtva       integer NOT NULL REFERENCES ntva,
    anstart      integer NOT NULL,
    lunastart    integer NOT NULL,
    alstart      integer,
    alstop       integer,
    procent      numeric(8, 2) NOT NULL DEFAULT 0,
    codcontneex  bigint NOT NULL DEFAULT 0
);

-- Accounting types of stock; MG is the stock-keeping method of the month row (5: by value).
CREATE TABLE ioart (
    codioart    bigint PRIMARY KEY,
    den_ioart   varchar(100) NOT NULL,
    codvanzare  bigint
);

-- Accounting types by month. The posting code reads some columns by position: 2 the type's
-- account, 5 its income account, 12 excise at transfer, 13 with stock discharge, 14 book the
-- differences, 16 with mark-up, 17 kind of non-exigible VAT, 18 its suffix, 19 MG, 22 standard
-- unit price; the others are read by name.
CREATE TABLE ioart1 (
    codioart1         bigint PRIMARY KEY,
    codioart          bigint NOT NULL REFERENCES ioart,
    contioart         bigint,
    anstart           integer NOT NULL,
    lunastart         integer NOT NULL,
    contvenit         bigint,
    alstart           integer,
    alstop            integer,
    cont              varchar(20),
    cont09            bigint,
    cont10            bigint,
    cont11            bigint,
    accizelatransfer  integer NOT NULL DEFAULT 0,
    cudescarcare      integer NOT NULL DEFAULT 0,
    inregdiferente    integer NOT NULL DEFAULT 0,
    cont15            bigint,
    cuadaos           integer NOT NULL DEFAULT 0,
    tiptvaneex        integer NOT NULL DEFAULT 0,
    sufixtvaneex      varchar(10),
    mg                integer NOT NULL DEFAULT 1,
    cont20            bigint,
    cont21            bigint,
    pustandard        integer NOT NULL DEFAULT 0
);

CREATE TABLE ncatpret (
    codcatpret   bigint PRIMARY KEY,
    den_catpret  varchar(100) NOT NULL,
    tip          integer NOT NULL DEFAULT 2   -- 1: prices with VAT, 2: without
);

-- Warehouses; TIP 4 is left out of stock queries, CODPERS (eighth column) is the keeper.
CREATE TABLE ngest (
    codgest        bigint PRIMARY KEY,
    den_gest       varchar(100) NOT NULL,
    codsubunit     bigint REFERENCES nsubunit,
    tip            integer NOT NULL DEFAULT 1,
    codcatpret     bigint REFERENCES ncatpret,
    codpostretail  bigint NOT NULL DEFAULT 0,
    codagenda      bigint,
    codpers        bigint,
    gmaster        integer,               -- 1: the master warehouse of its sub-unit
    orastart       varchar(10),           -- opening hour
    codcont        bigint                 -- the warehouse's account
);

CREATE TABLE nlocatii (
    codlocatie  bigint PRIMARY KEY,
    denumire    varchar(100) NOT NULL,
    codextern   varchar(30),
    codgest     bigint
);

CREATE TABLE nart (
    codarticol        bigint PRIMARY KEY,
    den_articol       varchar(200) NOT NULL,
    tiparticol        varchar(1) DEFAULT '0',
    clasa             bigint REFERENCES nclasea,
    clasaw            integer,
    clasastatist      integer,
    um                integer REFERENCES num,
    um1               integer,
    um2               integer,
    tipserie          integer NOT NULL DEFAULT 0,
    certificat        integer NOT NULL DEFAULT 0,
    aretg             integer NOT NULL DEFAULT 0,
    evolutiepret      integer NOT NULL DEFAULT 0,
    contserviciu      bigint,
    incrementserie    integer NOT NULL DEFAULT 0,
    relatieum1        numeric(18, 7),
    relatieum2        numeric(18, 7),
    d1                numeric(18, 7),
    d2                numeric(18, 7),
    d3                numeric(18, 7),
    codcentru         bigint,
    paritated1        numeric(18, 7),
    paritated2        numeric(18, 7),
    paritated3        numeric(18, 7),
    riscfiscal        integer NOT NULL DEFAULT 0
);

CREATE TABLE nart1 (
    codnart1    bigint PRIMARY KEY,
    codarticol  bigint NOT NULL REFERENCES nart,
    anstart     integer NOT NULL,
    lunastart   integer NOT NULL,
    alstart     integer,
    alstop      integer,
    codtva      integer REFERENCES ntva,
    codioart    bigint
);

-- Item defaults per sub-unit.
CREATE TABLE nartimplicite (
    codarticol        bigint NOT NULL REFERENCES nart,
    codsubunit        bigint NOT NULL,
    contimplicit      bigint,
    gestimplicita     bigint,
    locatieimplicita  bigint,
    nevandabil        integer NOT NULL DEFAULT 0,
    PRIMARY KEY (codarticol, codsubunit)
);

CREATE TABLE nartobj (
    codobiect         bigint PRIMARY KEY,
    codarticol        bigint NOT NULL REFERENCES nart,
    denumire          varchar(200) NOT NULL,
    obs               varchar(2000),
    masa              numeric(18, 4),
    umambalare        integer,
    rotunjire         integer NOT NULL DEFAULT 0,
    codproducator     bigint,
    returnabil        integer NOT NULL DEFAULT 0,
    zilevalabil       integer NOT NULL DEFAULT 0,
    pretminim         numeric(18, 4) NOT NULL DEFAULT 0,
    produspropriu     integer NOT NULL DEFAULT 0,
    promotie          integer NOT NULL DEFAULT 0,
    codextern         varchar(30),
    codintern         varchar(30),
    codplu            bigint
);

CREATE TABLE nartobj1 (
    codnartobj1    bigint PRIMARY KEY,
    codobiect      bigint NOT NULL REFERENCES nartobj,
    anstart        integer NOT NULL,
    lunastart      integer NOT NULL,
    alstart        integer,
    alstop         integer,
    tippretmax     integer NOT NULL DEFAULT 0,
    pretmaximal    numeric(18, 4) NOT NULL DEFAULT 0,
    pretreferinta  numeric(18, 4) NOT NULL DEFAULT 0
);

CREATE TABLE nartobjimp (
    codobiect         bigint NOT NULL REFERENCES nartobj,
    codsubunit        bigint NOT NULL,
    contimplicit      bigint,
    gestimplicita     bigint,
    locatieimplicita  bigint,
    durmaxaprov       integer,
    PRIMARY KEY (codobiect, codsubunit)
);

-- Stock minimum and maximum of an item object per sub-unit (and warehouse, none for all).
CREATE TABLE nartobjsubunit (
    codobiect   bigint NOT NULL REFERENCES nartobj,
    subunitate  bigint NOT NULL,
    codgest     bigint,
    stocmin     numeric(18, 4),
    stocmax     numeric(18, 4)
);

-- Packaging units of an item object.
CREATE TABLE nartamb (
    codobiect  bigint NOT NULL REFERENCES nartobj,
    umsec      integer NOT NULL REFERENCES num1,
    codextern  varchar(30),
    PRIMARY KEY (codobiect, umsec)
);

-- Client-specific data of an item (by partner or by partner class).
CREATE TABLE nartcli (
    codnartcli  bigint PRIMARY KEY,
    codobiect   bigint NOT NULL,
    codpart     bigint,
    codclasep   bigint,
    codextern   varchar(30),
    denumire    varchar(200)
);

CREATE TABLE pretm (
    codobiect    bigint NOT NULL REFERENCES nartobj,
    codcatpret   bigint NOT NULL REFERENCES ncatpret,
    subunitatea  bigint NOT NULL,
    moneda       integer NOT NULL DEFAULT 0,
    lei          numeric(18, 4) NOT NULL DEFAULT 0,
    valuta       numeric(18, 4) NOT NULL DEFAULT 0,
    implicit     integer NOT NULL DEFAULT 0,
    PRIMARY KEY (codobiect, codcatpret, subunitatea, moneda)
);

CREATE TABLE npers (
    codpers    bigint PRIMARY KEY,
    nume       varchar(60) NOT NULL,
    prenume    varchar(60),
    agenda     bigint,               -- NAGENDA.CODAGENDA of the person
    logonname  bigint,               -- the user id of a person who is a user
    codcentru  bigint,               -- the person's cost centre
    cnp        varchar(13)           -- personal numeric code
);

CREATE TABLE npart1 (
    codnpart1     bigint PRIMARY KEY,
    codpart       bigint NOT NULL REFERENCES npart,
    anstart       integer NOT NULL,
    lunastart     integer NOT NULL,
    codiopart     bigint,
    creditclient  numeric(18, 2) NOT NULL DEFAULT 0
);

CREATE TABLE nagenda1 (
    codnagenda1   bigint PRIMARY KEY,
    codagenda     bigint NOT NULL REFERENCES nagenda,
    anstart       integer NOT NULL,
    lunastart     integer NOT NULL,
    creditclient  numeric(18, 2) NOT NULL DEFAULT 0
);

CREATE TABLE npartdisc (
    codpartdisc  bigint PRIMARY KEY,
    codpart      bigint NOT NULL,
    procdisc     numeric(8, 2)
);

CREATE TABLE ncodfiscretail (
    cod            bigint PRIMARY KEY,
    codpartretail  bigint NOT NULL,
    codfiscal      varchar(20),
    principal      integer NOT NULL DEFAULT 0
);

CREATE TABLE nsediipartretail (
    codsediu       bigint PRIMARY KEY,
    codpartretail  bigint NOT NULL,
    adresa         varchar(200)
);

-- Equipment, non-working days.
CREATE TABLE utilaje (
    codutilaj  bigint PRIMARY KEY,
    codobiect  bigint REFERENCES nartobj,
    model      varchar(60),
    serief     varchar(60)
);

-- A non-working day: its date, and its day within the month of ZINELUC it belongs to.
CREATE TABLE zineluc1 (
    data        date PRIMARY KEY,
    codzineluc  bigint,
    zi          integer
);
