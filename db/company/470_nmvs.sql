-- Medicine packs checked at the national medicines verification hub: one row per answer of the
-- hub recorded by the server method VerificariNMVS (CODFUNCTIE "G110") and by the verification
-- window (one per transaction, and pending packs of its free mode with DATAVERIF empty).
-- CODNMVS comes from SEQ_NMVS_CODNMVS; the columns are the pack as sent and the hub's answer.

CREATE SEQUENCE seq_nmvs_codnmvs;

CREATE TABLE nmvs (
    codnmvs      bigint PRIMARY KEY,
    userid       bigint,
    subunitatea  bigint,
    dataverif    date,            -- date of the answer; empty while the pack is pending
    gtin         varchar(50),
    dataexp      varchar(20),     -- expiry as scanned (YYMMDD)
    lot          varchar(50),
    sn           varchar(50),
    skemetype    varchar(10),     -- product-code scheme, "GTIN"
    mesaj        varchar(4000),   -- the hub's description of its return code
    codmesaj     varchar(50),     -- the return code ("NMVS_SUCCESS", ...)
    status       varchar(20),     -- the pack's state
    motiv        varchar(500),    -- the state's reasons, written back to back
    codfunctie   varchar(10),     -- the hub transaction ("G110", ...)
    gln          varchar(50)      -- the location identifier that sent it
);
