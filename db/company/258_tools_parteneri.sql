-- Partner addresses with their kinds (the kinds whose addresses serve contracts only), the
-- due days of a partner's month record, and the key of a fiscal-code row under the name the
-- partner queries read; the documents an obligation comes from (its GENERAL row names them
-- in CODDOC: a treasury line, an output, a reception, a compensation, an accounting-note line)
-- with the number, date and totals that the obligation views show.
SET search_path TO firma1, qormadmin, public;

CREATE TABLE ntipsedii (
    codtipsediu  bigint PRIMARY KEY,
    denumire     varchar(100) NOT NULL,
    contronly    integer NOT NULL DEFAULT 0
);
CREATE TABLE ntipsedii1 (
    codtipsediu1  bigint PRIMARY KEY,
    codtipsediu   bigint NOT NULL REFERENCES ntipsedii,
    denumire      varchar(100)
);
ALTER TABLE nagenda ADD COLUMN tip integer NOT NULL DEFAULT 0;      -- 0: an address of a partner
ALTER TABLE nagenda ADD COLUMN inactiv integer NOT NULL DEFAULT 0;  -- 1: no longer used
ALTER TABLE nagenda ADD COLUMN codtipsediu bigint;
ALTER TABLE npart1 ADD COLUMN scadentav integer;
ALTER TABLE npartcodfisc ADD COLUMN cod_codfiscal bigint GENERATED ALWAYS AS (codcodfisc) STORED;

-- Treasury lines: DOC the kind of paper (receipt, payment order, ...), its number and date.
CREATE TABLE trezor1 (
    codtrezor1  bigint PRIMARY KEY,
    codtrezor   bigint NOT NULL REFERENCES trezor,
    doc         varchar(10),
    nrdoc       bigint,
    datadoc     date
);
-- Compensation reports (PV).
CREATE TABLE compens (
    codcompens  bigint PRIMARY KEY,
    nrdoc       bigint,
    datadoc     date
);
ALTER TABLE nc ADD COLUMN nrdoc bigint;
ALTER TABLE nc ADD COLUMN datadoc date;
ALTER TABLE iesiri ADD COLUMN tvadoc numeric(18, 2);
ALTER TABLE intrari ADD COLUMN valdoc numeric(18, 2);
ALTER TABLE intrari ADD COLUMN tvadoc numeric(18, 2);
ALTER TABLE intrari1 ADD COLUMN gestact bigint;           -- the line's warehouse
