-- What the session needs of the company schema: the month-record flags per user
-- (LUNA_RECORDS_FLAGS), the users
-- rebuilding the journal (JURNREFAC), the month lock (BLOCAJLUNA), the short-journal tags
-- (JURNALSHORT), the dedicated lists whose TMP_ copies PKG_USERFIRME fills (sub-units and
-- warehouses are the tools' SUBUNITDEDICATE and GESTDEDICATE), and CREATE_QO_TEMP,
-- which gives a session one work table (the third connection of a log-on takes only a few).

-- The sub-unit data set also reads a sub-unit's share capital.
ALTER TABLE nsubunit ADD COLUMN capital_social numeric(18, 2);

-- One row per user; a flag at 1 says the user's month tables of that family are current.
CREATE TABLE luna_records_flags (
    userid             bigint PRIMARY KEY,
    nart_flg           integer NOT NULL DEFAULT 0,
    nartobj_flg        integer NOT NULL DEFAULT 0,
    ioart_flg          integer NOT NULL DEFAULT 0,
    ntva_flg           integer NOT NULL DEFAULT 0,
    ntaxe_flg          integer NOT NULL DEFAULT 0,
    iopart_flg         integer NOT NULL DEFAULT 0,
    iopers_flg         integer NOT NULL DEFAULT 0,
    iofilial_flg       integer NOT NULL DEFAULT 0,
    iobank_flg         integer NOT NULL DEFAULT 0,
    nart_flg_conta     integer NOT NULL DEFAULT 0,
    nartobj_flg_conta  integer NOT NULL DEFAULT 0,
    ioart_flg_conta    integer NOT NULL DEFAULT 0,
    ntva_flg_conta     integer NOT NULL DEFAULT 0,
    ntaxe_flg_conta    integer NOT NULL DEFAULT 0,
    iopart_flg_conta   integer NOT NULL DEFAULT 0,
    iopers_flg_conta   integer NOT NULL DEFAULT 0,
    iofilial_flg_conta integer NOT NULL DEFAULT 0,
    iobank_flg_conta   integer NOT NULL DEFAULT 0,
    tarife_flg         integer NOT NULL DEFAULT 0,
    pretm_flg          integer NOT NULL DEFAULT 0,
    npart1_flg         integer NOT NULL DEFAULT 0,
    nbank1_flg         integer NOT NULL DEFAULT 0,
    npers1_flg         integer NOT NULL DEFAULT 0,
    ngest1_flg         integer NOT NULL DEFAULT 0,
    ngest1_flg_conta   integer NOT NULL DEFAULT 0
);

-- A row per user rebuilding the journal of a kind, in a work month (year * 12 + month).
CREATE TABLE jurnrefac (
    userid  bigint NOT NULL,
    tip     integer NOT NULL DEFAULT 1,
    anluna  integer NOT NULL DEFAULT 0,
    PRIMARY KEY (userid, tip)
);

-- The users of the installation with their group, as the company's windows list them.
CREATE VIEW tmp_utilizator AS
    SELECT u.codutilizator, u.username, u.nume, g.dengrupuser dengrup
      FROM qormadmin.utilizator u LEFT JOIN qormadmin.grupuser g ON g.codgrupuser = u.codgruputilizator;

-- The month lock of month-closing operations: one holder, up to a month.
CREATE TABLE blocajluna (
    userid  bigint PRIMARY KEY,
    an      integer NOT NULL,
    luna    integer NOT NULL
);

-- Tags of the short journal, each between commas (",3,7,").
CREATE TABLE jurnalshort (
    taguri  varchar(4000)
);

-- Base tables of the dedicated work tables (their TMP_ copies are per session).
CREATE TABLE conturidedicate (codcont bigint);
CREATE TABLE claseadedicate (codclasea bigint);
CREATE TABLE clasepdedicate (codclasep bigint);
INSERT INTO qo_temps (tabela) VALUES ('CONTURIDEDICATE'), ('CLASEADEDICATE'), ('CLASEPDEDICATE');

-- One work table by its TMP_ name, when its base table exists here and the session lacks it.
CREATE PROCEDURE create_qo_temp(p_tabela varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    baza text := regexp_replace(lower(p_tabela), '^tmp_', '');
BEGIN
    IF to_regclass(quote_ident(current_schema()) || '.' || quote_ident(baza)) IS NULL THEN
        RETURN;
    END IF;
    PERFORM set_config('qo_pgtt.schema', lower(current_schema()), false);
    IF to_regclass('pg_temp.' || quote_ident('tmp_' || baza)) IS NULL THEN
        EXECUTE format('CREATE TEMPORARY TABLE %I (LIKE %I.%I INCLUDING DEFAULTS)',
                       'tmp_' || baza, current_schema(), baza);
    END IF;
END;
$$;
