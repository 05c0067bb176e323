-- Mails sent by the server and their attached files. The mail sender, given a company
-- connection, empties the session's work tables TMP_MAILURI and TMP_MAILURI1 (made by
-- CREATE_QO_TEMPS from MAILURI and MAILURI1), writes the mail and its files there and calls
-- PKG_MAIL_UTILS.PostRecord_mail, which moves them into MAILURI and MAILURI1 under a new
-- ID_MAIL. Callers: the SendMail sender with a connection (list jobs and alerts mail their
-- results this way). The sender fills the columns from SENDER on; ID_MAIL and DATAINREG are
-- given when the mail is recorded.

CREATE SEQUENCE mailuri_seq;

CREATE TABLE mailuri (
    id_mail     bigint,              -- given by PKG_MAIL_UTILS.PostRecord_mail
    datainreg   timestamp,           -- when the mail was recorded
    sender      varchar(200),
    recipients  varchar(4000),       -- as given, separated by ";"
    subject     varchar(1000),
    host        varchar(200),
    port        integer,
    domain      varchar(200),
    msg         text,                -- the body, without the signature
    webserver   integer,             -- 1: sent by the server
    eroare      varchar(4000)        -- "Ok", or why the mail was not sent
);

CREATE UNIQUE INDEX mailuri_id_mail ON mailuri (id_mail);

CREATE TABLE mailuri1 (
    id_mail     bigint,              -- the mail the file went with
    filename    varchar(500),        -- the file's name without its folder
    attachfile  bytea
);

CREATE INDEX mailuri1_id_mail ON mailuri1 (id_mail);

INSERT INTO qo_temps (tabela) VALUES ('MAILURI'), ('MAILURI1');

-- Records every mail of TMP_MAILURI under a new ID_MAIL; the files of TMP_MAILURI1 go with the
-- last of them (the sender writes one mail per call). Empties both work tables, so a second
-- call records nothing twice. QOX_RESULT: the number of mails recorded.
CREATE FUNCTION pkg_mail_utils_postrecord_mail(INOUT qox_result integer)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    last_id bigint;
BEGIN
    IF to_regclass('pg_temp.tmp_mailuri') IS NULL OR to_regclass('pg_temp.tmp_mailuri1') IS NULL THEN
        RAISE EXCEPTION 'Tabelele de lucru TMP_MAILURI si TMP_MAILURI1 lipsesc din sesiune';
    END IF;
    WITH recorded AS (
        INSERT INTO mailuri (id_mail, datainreg, sender, recipients, subject, host, port, domain,
                             msg, webserver, eroare)
        SELECT nextval('mailuri_seq'), localtimestamp, t.sender, t.recipients, t.subject, t.host,
               t.port, t.domain, t.msg, t.webserver, t.eroare
          FROM (SELECT * FROM pg_temp.tmp_mailuri ORDER BY ctid) t
        RETURNING id_mail
    )
    SELECT count(*), max(id_mail) INTO qox_result, last_id FROM recorded;
    IF last_id IS NULL AND EXISTS (SELECT 1 FROM pg_temp.tmp_mailuri1) THEN
        RAISE EXCEPTION 'Fisiere atasate fara mail in TMP_MAILURI1';
    END IF;
    INSERT INTO mailuri1 (id_mail, filename, attachfile)
    SELECT last_id, f.filename, f.attachfile FROM pg_temp.tmp_mailuri1 f ORDER BY f.ctid;
    DELETE FROM pg_temp.tmp_mailuri1;
    DELETE FROM pg_temp.tmp_mailuri;
END;
$$;
