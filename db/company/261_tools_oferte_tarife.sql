-- What the price search in offers, contracts and rental tariffs reads beyond the documents'
-- own columns.

-- Byte position of a text in another (1 first, 0 when absent), as the other dialect has it.
CREATE FUNCTION instrb(p_text text, p_sub text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT strpos(p_text, p_sub) $$;

-- Offers: their beneficiary (a partner, one of its locations, or a partner class), number,
-- state, agent and note; offer lines: minimum in the secondary unit, discount, note, days of
-- delivery and of payment, and the article of lines by article.
ALTER TABLE oferta
    ADD COLUMN partener       bigint,
    ADD COLUMN codlocatie     bigint,
    ADD COLUMN codclasep      bigint,
    ADD COLUMN tipbeneficiar  integer,          -- 1: a partner class
    ADD COLUMN nrdoc          varchar(30),
    ADD COLUMN operat         integer NOT NULL DEFAULT 0,
    ADD COLUMN anulat         integer NOT NULL DEFAULT 0,
    ADD COLUMN agent          bigint,
    ADD COLUMN obs            varchar(200);
ALTER TABLE oferta1
    ADD COLUMN cantminum1     numeric(18, 4) NOT NULL DEFAULT 0,
    ADD COLUMN procdiscount   numeric(8, 2),
    ADD COLUMN obs            varchar(200),
    ADD COLUMN zilel          integer NOT NULL DEFAULT 0,
    ADD COLUMN zilec          integer NOT NULL DEFAULT 0,
    ADD COLUMN codarticol     bigint;
ALTER TABLE oferta1 ALTER COLUMN codobiect DROP NOT NULL;

-- Rental tariffs of rent-a-car orders: categories (for a partner, a location, a warehouse, a
-- sub-unit, a period), their tariffs, the tariffs' versions and the prices of a version by
-- group of equivalent items.
CREATE TABLE rac_catp (
    codrac_catp  bigint PRIMARY KEY,
    obs          varchar(200),
    abonament    integer,
    codpartener  bigint,
    codsediu     bigint,
    datastart    timestamp,
    datastop     timestamp
);
CREATE TABLE rac_catp2 (
    codrac_catp2   bigint PRIMARY KEY,
    codrac_catp    bigint NOT NULL REFERENCES rac_catp,
    codgest        bigint,
    codsubunitate  bigint
);
CREATE TABLE rac_p (
    codrac_p  bigint PRIMARY KEY,
    obs       varchar(200),
    tip       integer NOT NULL DEFAULT 0,
    liniar    integer NOT NULL DEFAULT 0,
    moneda    integer,
    i1 numeric(18, 4), i2 numeric(18, 4), i3 numeric(18, 4),
    i4 numeric(18, 4), i5 numeric(18, 4), i6 numeric(18, 4)
);
CREATE TABLE rac_catp1 (
    codrac_catp1  bigint PRIMARY KEY,
    codrac_catp   bigint NOT NULL REFERENCES rac_catp,
    codrac_p      bigint NOT NULL REFERENCES rac_p
);
CREATE TABLE rac_p0 (
    codrac_p0  bigint PRIMARY KEY,
    codrac_p   bigint NOT NULL REFERENCES rac_p,
    datastart  timestamp NOT NULL
);
CREATE TABLE rac_p1 (
    codrac_p1  bigint PRIMARY KEY,
    codrac_p0  bigint NOT NULL REFERENCES rac_p0,
    codgrupa   bigint NOT NULL,
    p1 numeric(18, 4), p2 numeric(18, 4), p3 numeric(18, 4),
    p4 numeric(18, 4), p5 numeric(18, 4), p6 numeric(18, 4),
    fix       numeric(18, 4) NOT NULL DEFAULT 0,
    garantie  numeric(18, 4) NOT NULL DEFAULT 0
);
-- Items grouped as equivalent for rental.
CREATE TABLE nechiv (
    codobiect  bigint PRIMARY KEY,
    codgrupa   bigint NOT NULL
);
