-- Partner addresses with their kinds (the kinds whose addresses serve contracts only), the
-- due days of a partner's month record, and the key of a fiscal-code row under the name the
-- partner queries read.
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
