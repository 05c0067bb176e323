-- The month configuration of the company that the constants object reads for the session's
-- work month: taxes and branch accounting types by month (with their session copies), the
-- month records of warehouses, the chart of accounts and its view, exchange rates, cost
-- centres and their default split rules, the months of non-working days, and the columns of
-- partners and bank accounts that the month tables and the bank list read. Account columns of
-- the month rows are read by position (the first is position 2).

ALTER TABLE npart ADD COLUMN tipblocaj integer NOT NULL DEFAULT 0;
ALTER TABLE nbankcont ADD COLUMN den_cont varchar(100);
ALTER TABLE nbankcont ADD COLUMN datainkis date;            -- closing date; null while open
ALTER TABLE nbankcont ADD COLUMN implicitef integer;        -- 1 any sub-unit, 2 its own: commercial
ALTER TABLE nbankcont ADD COLUMN institpublice integer;     -- the same for public institutions
ALTER TABLE nbankcont ADD COLUMN ordine integer;            -- display order

CREATE TABLE ntaxe (
    codtaxa   bigint PRIMARY KEY,
    den_taxa  varchar(100) NOT NULL,
    tippart   integer NOT NULL DEFAULT 0   -- above 0: only for partners of that kind
);

CREATE TABLE ntaxe1 (
    codntaxe1  bigint PRIMARY KEY,
    codtaxa    bigint NOT NULL REFERENCES ntaxe,
    cont02     bigint,
    cont03     bigint,
    cont04     bigint,
    cont05     bigint,
    procent    numeric(8, 2) NOT NULL DEFAULT 0,
    anstart    integer NOT NULL,
    lunastart  integer NOT NULL
);

CREATE TABLE iofilial (
    codiofilial  bigint PRIMARY KEY,
    denumire     varchar(100)
);

CREATE TABLE iofilial1 (
    codiofilial1  bigint PRIMARY KEY,
    codiofilial   bigint NOT NULL REFERENCES iofilial,
    cont02        bigint,
    cont03        bigint,
    cont04        bigint,
    cont05        bigint,
    anstart       integer NOT NULL,
    lunastart     integer NOT NULL
);

CREATE TABLE ntaxe_luna (LIKE ntaxe1);
CREATE TABLE iofilial_luna (LIKE iofilial1);
INSERT INTO qo_temps (tabela) VALUES ('NTAXE_LUNA'), ('IOFILIAL_LUNA');

-- Month records of warehouses: expense and income accounts.
CREATE TABLE ngest1 (
    codgest1         bigint PRIMARY KEY,
    codgest          bigint NOT NULL,
    anstart          integer NOT NULL,
    lunastart        integer NOT NULL,
    cheltuieli       bigint,
    cheltuieliaux    bigint,
    cheltuieliind    bigint,
    cheltuieliadmin  bigint,
    cheltuielidesf   bigint,
    venituri         bigint,
    venituri_k       bigint
);

-- The chart of accounts; TIPCONT 0 expense side, 1 income side (as the account predicates read
-- it); COPIIACTIVI the number of analytic accounts in use.
CREATE TABLE ncont (
    codcont      bigint PRIMARY KEY,
    simbol       varchar(20) NOT NULL,
    denumire     varchar(200),
    tipcont      integer NOT NULL DEFAULT 0,
    copiiactivi  integer NOT NULL DEFAULT 0
);

CREATE VIEW v_ncont_ext AS
    SELECT codcont, simbol, tipcont, copiiactivi, denumire FROM ncont;

-- Exchange rates by currency, bank and day.
CREATE TABLE nmonede1 (
    codmoneda  integer NOT NULL,
    codbanca   bigint NOT NULL,
    data       date NOT NULL,
    valoare    numeric(18, 6) NOT NULL,
    PRIMARY KEY (codmoneda, codbanca, data)
);

CREATE TABLE centrecost (
    codcentru   bigint PRIMARY KEY,
    denumire    varchar(100),
    tipchelt    integer NOT NULL DEFAULT 0,
    tipaloc     integer NOT NULL DEFAULT 0
);

-- Cost splits; those of document kind 2 are the default cost-centre rules (an account, and per
-- line a warehouse, a formation, the rule kind in PROCENT and the centre).
CREATE TABLE splitchelt (
    codsplitchelt  bigint PRIMARY KEY,
    tipdoc         integer NOT NULL,
    codcont        bigint
);

CREATE TABLE splitchelt1 (
    codsplitchelt1  bigint PRIMARY KEY,
    codsplitchelt   bigint NOT NULL REFERENCES splitchelt,
    codgest         bigint,
    codformatie     bigint,
    procent         numeric(8, 2),
    codcentru       bigint
);

-- The months whose non-working days ZINELUC1 lists.
CREATE TABLE zineluc (
    codzineluc  bigint PRIMARY KEY,
    an          integer NOT NULL,
    luna        integer NOT NULL
);

-- Contacts of partners, the warehouse of an address, and the retail posts of the company
-- (TMP_POSTRETAIL: the posts a request names).
ALTER TABLE nagenda ADD COLUMN codgest bigint;
CREATE TABLE nperscontact (
    codpersc  bigint PRIMARY KEY,
    codpart   bigint,
    nume      varchar(60),
    prenume   varchar(60),
    email     varchar(200),
    telefon   varchar(50)
);
CREATE TABLE postretail (
    cod        bigint PRIMARY KEY,
    id         varchar(30),
    numefirma  varchar(100)
);
INSERT INTO qo_temps (tabela) VALUES ('POSTRETAIL');
