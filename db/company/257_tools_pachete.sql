-- Delivery packages of documents with their number books, the work teams of warehouses, the
-- launches of order lines into production, and the keeper of a warehouse.
SET search_path TO firma1, qormadmin, public;

CREATE TABLE doccarnete (
    codcarnet  bigint PRIMARY KEY,
    serie      varchar(20)
);
CREATE TABLE pachete (
    codpachete  bigint PRIMARY KEY,
    nrdoc       varchar(30),
    carnetdoc   bigint REFERENCES doccarnete,
    gestiune    bigint,
    tiplivrare  integer NOT NULL DEFAULT 0
);
CREATE TABLE pachete1 (
    codpachete1  bigint PRIMARY KEY,
    codpachete   bigint NOT NULL REFERENCES pachete,
    tipdoc       integer NOT NULL,
    coddoc       bigint NOT NULL
);
CREATE TABLE formatii (
    codformatie  bigint PRIMARY KEY,
    codgest      bigint,
    denumire     varchar(100)
);
CREATE TABLE lansare (
    codlansare  bigint PRIMARY KEY,
    codcmd1     bigint
);
ALTER TABLE ngest ADD COLUMN codgestionar bigint;  -- the person who keeps it
