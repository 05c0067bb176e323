-- Users, user groups, rights and the companies open to each user. Read by the log-on (company
-- rows, default company and sub-unit), the rights table of the session (grupfunctie joined with
-- functie), the login window (active users, password age, reserved users) and the dedicated
-- lists (sub-units, warehouses, accounts, classes restricted to a user in a company).
SET search_path TO qormadmin, public;

-- What the company rows of the log-on also read from FIRMA: GENERAT (1: the company may be
-- chosen), BLOCAT (1 locked, 2 incomplete), the company's mail server and its locked month.
ALTER TABLE firma ADD COLUMN generat integer NOT NULL DEFAULT 1;
ALTER TABLE firma ADD COLUMN blocat integer NOT NULL DEFAULT 0;
ALTER TABLE firma ADD COLUMN codserver integer;
ALTER TABLE firma ADD COLUMN lunablocata integer NOT NULL DEFAULT 0;  -- month index, 0 none

-- The sub-unit data set names the county DEN_JUDET.
ALTER TABLE njudet ADD COLUMN den_judet varchar(100) GENERATED ALWAYS AS (denumire) STORED;

CREATE TABLE grupuser (
    codgrupuser  integer PRIMARY KEY,
    dengrupuser  varchar(100) NOT NULL
);

-- List sets of the list engine; a user works in one (CODSETDEF).
CREATE TABLE setliste (
    codset    integer PRIMARY KEY,
    denumire  varchar(100) NOT NULL
);

-- USERNAME is the database user (lower case on PostgreSQL). MID 10, 11 and 12 mark users
-- reserved for the server programs. The session columns (FIRMAACTIVA to LOGAT) are written by
-- PKG_USERFIRME at log-on and read by the list of logged-on users.
CREATE TABLE utilizator (
    codutilizator      bigint PRIMARY KEY,
    username           varchar(30) NOT NULL UNIQUE,
    nume               varchar(100),
    codgruputilizator  integer REFERENCES grupuser,
    codfirmadef        integer REFERENCES firma,
    codsetdef          integer REFERENCES setliste,
    inactiv            integer NOT NULL DEFAULT 0,
    mid                integer,
    lasterr            integer NOT NULL DEFAULT 0,    -- 1: the last run was closed by force
    forced             integer NOT NULL DEFAULT 0,    -- number of forced closes
    forceluna          integer NOT NULL DEFAULT 0,    -- 1: works in the current month
    nosqlmsg           integer,
    email              varchar(100),
    zile_valab_pass    integer,                       -- days a password is valid; < 1 always
    data_parola        date,                          -- last password change
    forcenewpass       integer,                       -- 1: change the password at next log-on
    firmaactiva        integer,
    compname           varchar(100),
    compip             varchar(100),
    tipprogram         integer,
    codsubunit         bigint,
    anlucru            integer,
    lunalucru          integer,
    blocajmaster       integer,
    estemaster         integer,
    logat              integer NOT NULL DEFAULT 0,
    versiune_exe       varchar(50)
);

-- The companies open to a user, with the user's sub-unit there.
CREATE TABLE restrictuser (
    coduser     bigint NOT NULL REFERENCES utilizator,
    codfirma    integer NOT NULL REFERENCES firma,
    codsubunit  bigint NOT NULL DEFAULT 1,
    PRIMARY KEY (coduser, codfirma)
);

-- The default sub-unit and work month of a user in a company (written at every log-on).
CREATE TABLE subunitdef (
    codfirma       integer NOT NULL REFERENCES firma,
    codutilizator  bigint NOT NULL REFERENCES utilizator,
    codsubunit     bigint,
    anlucru        integer,
    lunalucru      integer,
    PRIMARY KEY (codfirma, codutilizator)
);

-- Dedicated sub-units, warehouses, accounts and classes of a user in a company (none listed:
-- the user is not restricted). KIND: 'S' sub-unit, 'G' warehouse, 'C' account, 'A' item
-- class, 'P' partner class.
CREATE TABLE restrictcod (
    coduser   bigint NOT NULL REFERENCES utilizator,
    codfirma  integer NOT NULL REFERENCES firma,
    kind      char(1) NOT NULL CHECK (kind IN ('S', 'G', 'C', 'A', 'P')),
    cod       bigint NOT NULL,
    PRIMARY KEY (coduser, codfirma, kind, cod)
);

-- The catalogue of functions and the access level of each group per function (a bit set; 1 is
-- the right to use the function at all).
CREATE TABLE functie (
    codfunctie  integer PRIMARY KEY,
    prot        varchar(100),
    denfunctie  varchar(200),
    ordine      integer,
    modul       varchar(30),
    tipfunctie  integer,
    obs         varchar(200),
    date_liste  varchar(200)
);

CREATE TABLE grupfunctie (
    codgrupuser       integer NOT NULL REFERENCES grupuser,
    codfunctie        integer NOT NULL REFERENCES functie,
    codexternfunctie  varchar(50) NOT NULL,
    acces             integer NOT NULL DEFAULT 0,
    PRIMARY KEY (codgrupuser, codfunctie)
);

-- Administrator messages to users (the polls count the unread ones).
CREATE TABLE mesaje (
    codmesaj    bigserial PRIMARY KEY,
    username    varchar(30) NOT NULL,
    skemafirma  varchar(30),
    text        varchar(4000),
    citit       integer NOT NULL DEFAULT 0
);

-- Certificates of the tax authority's virtual office: FIELD1 the serial, FIELD2 an opaque
-- token, FIELD4 the expiry of the JWT token, FIELD5 the JWT access token, FIELD6 its refresh
-- token; tokens stored as Base64 of a fixed prefix and the token (the format every reader and
-- writer of the suite shares).
CREATE TABLE efcr (
    field1  varchar(100) PRIMARY KEY,
    field2  varchar(8000),
    field3  varchar(8000),
    field4  date,
    field5  varchar(8000),
    field6  varchar(8000)
);

-- The password policy: one row per rule code and value (the largest value of a code holds):
-- 1 upper-case letters, 2 lower-case letters, 3 digits, 4 special characters, 5 length (all
-- minimums), 6 insisting attempts after which a weak password is accepted (0 never), 7 days a
-- password is valid (0 no limit).
CREATE TABLE passcfg (
    codcfg  integer NOT NULL,
    valcfg  integer NOT NULL DEFAULT 0
);

-- Mail servers of the installation; FIRMA.CODSERVER names a company's default one.
CREATE TABLE servmail (
    codservmail  integer PRIMARY KEY,
    denumire     varchar(100) NOT NULL,
    servermail   varchar(200),
    portmail     integer,
    domeniumail  varchar(100)
);
