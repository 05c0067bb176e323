-- CREATE_QO_TEMPS: gives the calling session its work tables. Every business table listed in
-- QO_TEMPS gets a temporary copy named TMP_ + its name (same columns, same order, same
-- defaults), visible to this session only. Called by the connection set-up at every open with
-- a company schema ("CALL <schema>.CREATE_QO_TEMPS()"); a second call in the same session
-- changes nothing. Packages of documents register their tables in QO_TEMPS.

CREATE TABLE qo_temps (
    tabela  varchar(60) PRIMARY KEY   -- business table of this schema
);

INSERT INTO qo_temps (tabela) VALUES ('NPART');

CREATE PROCEDURE create_qo_temps()
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t record;
BEGIN
    PERFORM set_config('qo_pgtt.schema', lower(current_schema()), false);
    FOR t IN SELECT lower(tabela) AS tabela FROM qo_temps ORDER BY tabela LOOP
        IF to_regclass('pg_temp.tmp_' || t.tabela) IS NULL THEN
            EXECUTE format('CREATE TEMPORARY TABLE %I (LIKE %I.%I INCLUDING DEFAULTS)',
                           'tmp_' || t.tabela, current_schema(), t.tabela);
        END IF;
    END LOOP;
END;
$$;
