-- LOCKDOCEDITAT / UNLOCKDOCEDITAT: the server-side record lock of the editable tables on
-- PostgreSQL, keyed by document name, record code and user. LOCKDOCEDITAT fails with
-- "Inregistrarea este editata de un alt utilizator" while another user holds the record in a
-- live session; a lock whose session has ended is taken over. The editable tables call them
-- in a transaction of their own ("BEGIN PERFORM LOCKDOCEDITAT(...); END;").

CREATE TABLE qo_doceditat (
    document    varchar(60) NOT NULL,
    campcheie   varchar(60),
    codrecord   bigint NOT NULL,
    userid      bigint NOT NULL,
    pid         integer NOT NULL,       -- server process of the holding session
    datalock    timestamp NOT NULL DEFAULT clock_timestamp(),
    PRIMARY KEY (document, codrecord)
);

CREATE FUNCTION lockdoceditat(p_document varchar, p_campcheie varchar, p_codrecord bigint,
                              p_userid bigint) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    holder qo_doceditat%ROWTYPE;
BEGIN
    SELECT * INTO holder FROM qo_doceditat
     WHERE document = upper(p_document) AND codrecord = p_codrecord FOR UPDATE;
    IF FOUND AND holder.userid <> p_userid
       AND EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = holder.pid) THEN
        RAISE EXCEPTION 'Inregistrarea este editata de un alt utilizator (%)', holder.userid;
    END IF;
    INSERT INTO qo_doceditat (document, campcheie, codrecord, userid, pid)
    VALUES (upper(p_document), p_campcheie, p_codrecord, p_userid, pg_backend_pid())
    ON CONFLICT (document, codrecord) DO UPDATE
       SET campcheie = excluded.campcheie, userid = excluded.userid, pid = excluded.pid,
           datalock = excluded.datalock;
END;
$$;

CREATE FUNCTION unlockdoceditat(p_document varchar, p_codrecord bigint, p_userid bigint)
RETURNS void
LANGUAGE sql AS $$
    DELETE FROM qo_doceditat
     WHERE document = upper(p_document) AND codrecord = p_codrecord AND userid = p_userid;
$$;
