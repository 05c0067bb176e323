-- Administration schema: companies, settings. Read by the connection set-up and the server.
CREATE SCHEMA qormadmin;
SET search_path TO qormadmin, public;

-- Companies of the installation; SKEMA is the company's schema.
CREATE TABLE firma (
    codfirma   integer PRIMARY KEY,
    skema      varchar(30) NOT NULL UNIQUE,
    denumire   varchar(200) NOT NULL
);

-- Installation settings, read by key (for example SECURIZARE_ROLURI).
CREATE TABLE qo_setari (
    cheie    varchar(100) PRIMARY KEY,
    valoare  varchar(4000)
);
