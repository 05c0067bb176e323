-- The reference archive's loading: the alert and action-procedure definitions and the possible
-- values of constants it carries, the work tables its XML files fill, and INCARCA_XML.
SET search_path TO firma1, qormadmin, public;

CREATE TABLE constvalpos (
    codconstvalpos  bigint PRIMARY KEY,
    codconst1       bigint NOT NULL,
    valoare         varchar(4000),
    denumire        varchar(200)
);
CREATE TABLE alerte_def (
    codalerta  bigint PRIMARY KEY,
    denumire   varchar(200) NOT NULL,
    sqltext    text,
    activ      integer NOT NULL DEFAULT 1
);
CREATE TABLE proc_act_def (
    codproc    bigint PRIMARY KEY,
    denumire   varchar(200) NOT NULL,
    corp       text
);
INSERT INTO qo_temps (tabela) VALUES ('CATEGCONST'), ('CONST1'), ('CONSTLUNA'), ('CONSTVALPOS'),
    ('CONSTVAL'), ('ALERTE_DEF'), ('PROC_ACT_DEF');

-- INCARCA_XML: the rows of an XML file in the canonical row-set form
-- (<ROWSET><ROW><COLUMN>value</COLUMN>...</ROW>...</ROWSET>) replace the rows of one of the
-- session's work tables; elements without a column of that name are left aside. Only a work
-- table of the session is written.
CREATE FUNCTION incarca_xml(INOUT qox_result integer, p_tabela varchar, p_xml text)
LANGUAGE plpgsql AS $$
DECLARE
    tabela regclass := to_regclass(CASE WHEN p_tabela ~ '^[A-Za-z_][A-Za-z0-9_]*$'
                                        THEN lower(p_tabela) END);
BEGIN
    IF tabela IS NULL OR NOT EXISTS (SELECT 1 FROM pg_class c WHERE c.oid = tabela
                                                               AND c.relpersistence = 't') THEN
        RAISE EXCEPTION 'INCARCA_XML: % nu este o tabela de lucru a sesiunii', p_tabela;
    END IF;
    EXECUTE format('DELETE FROM %s', tabela);
    EXECUTE format(
        'INSERT INTO %1$s SELECT p.* FROM unnest(xpath(''/ROWSET/ROW'', $1::xml)) r, '
        'LATERAL (SELECT coalesce(jsonb_object_agg(lower(x.n), x.v), ''{}'') AS o FROM '
        'xmltable(''/ROW/*'' PASSING r COLUMNS n text PATH ''local-name()'', v text PATH '
        '''text()'') x) j, LATERAL jsonb_populate_record(NULL::%1$s, j.o) p', tabela)
        USING p_xml;
END;
$$;
