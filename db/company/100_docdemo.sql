-- PKG_DOCDEMO: the demo document that the editable tables of the data layer are built and
-- tested on (a header DOCDEMO and its lines DOCDEMOLIN), written as every document package of
-- the suite is: the session's work tables TMP_DOCDEMO and TMP_DOCDEMOLIN (made by
-- CREATE_QO_TEMPS) hold the copy being edited; SP_GOTORECORD fills them with one document,
-- SP_INSERTRECORD adds an empty header, SP_POSTRECORDS writes them back into the base tables
-- (lines with a key of 0 or below are new and get keys from SEQ_DOCDEMOLIN), SP_DELETERECORD
-- deletes a document, SP_LOCKRECORD is the Oracle form of the record lock, CLEARTEMPS empties
-- both work tables. SP_CLEARTABLE empties any work table of the session by name.
-- Callers: TQormDBTable, TQormDBMasterTable and TQormDBDetailTable (framework/db), their tests
-- and the posting benchmark. A package procedure is the function PKG_DOCDEMO_<member> with the
-- procedure's own parameters (all INOUT when one is OUT), as the translator writes them.

CREATE SEQUENCE seq_docdemo START 1000;
CREATE SEQUENCE seq_docdemolin START 1000;

CREATE TABLE docdemo (
    coddoc    bigint PRIMARY KEY,
    nrdoc     varchar(20),
    datadoc   date,
    codpart   bigint,
    obs       varchar(200),
    valoare   numeric(15,2) NOT NULL DEFAULT 0
);

CREATE TABLE docdemolin (
    codlinie   bigint PRIMARY KEY,
    coddoc     bigint NOT NULL,
    nrcrt      integer,
    denumire   varchar(100),
    cantitate  numeric(15,3),
    pret       numeric(15,4),
    valoare    numeric(15,2),
    CONSTRAINT fk_docdemolin_docdemo FOREIGN KEY (coddoc) REFERENCES docdemo (coddoc)
);

CREATE INDEX docdemolin_coddoc ON docdemolin (coddoc);

INSERT INTO qo_temps (tabela) VALUES ('DOCDEMO'), ('DOCDEMOLIN');

-- Empties one work table of the calling session; any name that is not a TMP_ table of this
-- session is refused.
CREATE FUNCTION sp_cleartable(p_tabela varchar) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_name text := lower(btrim(p_tabela));
BEGIN
    IF v_name LIKE '%.%' THEN
        v_name := substr(v_name, strpos(v_name, '.') + 1);
    END IF;
    IF v_name NOT LIKE 'tmp\_%' OR to_regclass('pg_temp.' || quote_ident(v_name)) IS NULL THEN
        RAISE EXCEPTION '|Tabela de lucru necunoscuta: %|', p_tabela;
    END IF;
    EXECUTE format('DELETE FROM pg_temp.%I', v_name);
END;
$$;

CREATE FUNCTION pkg_docdemo_cleartemps() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM pg_temp.tmp_docdemolin;
    DELETE FROM pg_temp.tmp_docdemo;
END;
$$;

CREATE FUNCTION pkg_docdemo_sp_gotorecord(p_coddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM pg_temp.tmp_docdemolin;
    DELETE FROM pg_temp.tmp_docdemo;
    INSERT INTO pg_temp.tmp_docdemo SELECT * FROM docdemo WHERE coddoc = p_coddoc;
    INSERT INTO pg_temp.tmp_docdemolin
    SELECT * FROM docdemolin WHERE coddoc = p_coddoc ORDER BY nrcrt, codlinie;
END;
$$;

CREATE FUNCTION pkg_docdemo_sp_insertrecord() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM pg_temp.tmp_docdemolin;
    DELETE FROM pg_temp.tmp_docdemo;
    INSERT INTO pg_temp.tmp_docdemo (coddoc, datadoc, valoare)
    VALUES (nextval('seq_docdemo'), current_date, 0);
END;
$$;

CREATE FUNCTION pkg_docdemo_sp_deleterecord(p_coddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM docdemolin WHERE coddoc = p_coddoc;
    DELETE FROM docdemo WHERE coddoc = p_coddoc;
END;
$$;

-- The Oracle form of the record lock (PostgreSQL uses LOCKDOCEDITAT): waits for nobody.
CREATE FUNCTION pkg_docdemo_sp_lockrecord(p_coddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM 1 FROM docdemo WHERE coddoc = p_coddoc FOR UPDATE NOWAIT;
END;
$$;

-- Writes the work tables into the base tables. p_nou = 1: a new document; 0: an edited one.
-- A document that another live session holds locked is refused. p_recid: the document's code.
CREATE FUNCTION pkg_docdemo_sp_postrecords(INOUT p_nou numeric, INOUT p_recid numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    v_cod bigint;
BEGIN
    SELECT coddoc INTO v_cod FROM pg_temp.tmp_docdemo ORDER BY coddoc LIMIT 1;
    IF v_cod IS NULL THEN
        RAISE EXCEPTION '|Documentul de lucru lipseste|';
    END IF;
    IF EXISTS (SELECT 1 FROM qo_doceditat d
                WHERE d.document = 'DOCDEMO' AND d.codrecord = v_cod
                  AND d.pid <> pg_backend_pid()
                  AND EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = d.pid)) THEN
        RAISE EXCEPTION 'Inregistrarea este editata de un alt utilizator';
    END IF;
    IF p_nou = 1 THEN
        INSERT INTO docdemo (coddoc, nrdoc, datadoc, codpart, obs, valoare)
        SELECT coddoc, nrdoc, datadoc, codpart, obs, 0 FROM pg_temp.tmp_docdemo WHERE coddoc = v_cod;
    ELSE
        UPDATE docdemo d
           SET nrdoc = t.nrdoc, datadoc = t.datadoc, codpart = t.codpart, obs = t.obs
          FROM pg_temp.tmp_docdemo t
         WHERE t.coddoc = v_cod AND d.coddoc = v_cod;
        IF NOT FOUND THEN
            RAISE EXCEPTION '|Documentul % nu mai exista|', v_cod;
        END IF;
    END IF;
    DELETE FROM docdemolin l
     WHERE l.coddoc = v_cod
       AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_docdemolin t WHERE t.codlinie = l.codlinie);
    UPDATE docdemolin l
       SET nrcrt = t.nrcrt, denumire = t.denumire, cantitate = t.cantitate, pret = t.pret,
           valoare = t.valoare
      FROM pg_temp.tmp_docdemolin t
     WHERE t.codlinie > 0 AND l.codlinie = t.codlinie AND l.coddoc = v_cod;
    -- New lines get their keys in line order.
    INSERT INTO docdemolin (codlinie, coddoc, nrcrt, denumire, cantitate, pret, valoare)
    SELECT nextval('seq_docdemolin'), v_cod, n.nrcrt, n.denumire, n.cantitate, n.pret, n.valoare
      FROM (SELECT t.* FROM pg_temp.tmp_docdemolin t
             WHERE t.codlinie <= 0 ORDER BY t.nrcrt, t.codlinie DESC) n;
    UPDATE docdemo
       SET valoare = (SELECT coalesce(sum(valoare), 0) FROM docdemolin WHERE coddoc = v_cod)
     WHERE coddoc = v_cod;
    p_recid := v_cod;
END;
$$;
