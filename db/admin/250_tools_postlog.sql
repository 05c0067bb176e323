-- The change log of monitored changes: which monitor codes are logged for which users (user 0:
-- every user) and the log lines (PKG_USERFIRME.VALIDPOSTLOG and POSTLOGCUCOMMIT; the line is
-- written by the call's own statement, committed with it on a connection outside a transaction).
SET search_path TO qormadmin, public;

CREATE TABLE postlogmonitor (
    codutilizator  bigint NOT NULL DEFAULT 0,
    codmonitor     varchar(20) NOT NULL,
    PRIMARY KEY (codutilizator, codmonitor)
);

CREATE TABLE postlog (
    codpostlog    bigserial PRIMARY KEY,
    tabela        varchar(60),
    username      varchar(60),
    operatie      varchar(5),
    codrecord     bigint,
    firma         varchar(60),
    subunitate    bigint,
    datamodif     varchar(10),
    identificare  varchar(200),
    descriere     varchar(4000),
    versiune      varchar(20),
    scris         timestamp NOT NULL DEFAULT now()
);

CREATE FUNCTION pkg_userfirme_validpostlog(INOUT qox_result integer, p_userid numeric,
                                           p_codmonitor varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM postlogmonitor WHERE codmonitor = p_codmonitor
                                AND codutilizator IN (0, p_userid)) THEN 1 ELSE 0 END;
$$;

CREATE FUNCTION pkg_userfirme_postlogcucommit(INOUT qox_result integer, p_tabela varchar,
    p_username varchar, p_operatie varchar, p_codrecord numeric, p_firma varchar,
    p_subunitate numeric, p_data varchar, p_identificare varchar, p_descriere varchar,
    p_versiune varchar)
LANGUAGE sql AS $$
    INSERT INTO postlog (tabela, username, operatie, codrecord, firma, subunitate, datamodif,
                         identificare, descriere, versiune)
    VALUES (p_tabela, p_username, p_operatie, p_codrecord, p_firma, p_subunitate, p_data,
            p_identificare, p_descriere, p_versiune);
    SELECT qox_result;
$$;
