-- QO_EXEC_AUTONOM: runs one SQL text in a transaction of its own through dblink, so that what
-- it writes stays committed even when the caller's transaction is rolled back (the form that
-- Oracle code writes as PRAGMA AUTONOMOUS_TRANSACTION). The caller gives the libpq connection
-- string of the database (dblink needs a password from a non-superuser; nothing is stored).
-- QO_JURNAL is the journal that server code writes this way.
SET search_path TO qormadmin, public;

CREATE TABLE qo_jurnal (
    id        bigserial PRIMARY KEY,
    moment    timestamp NOT NULL DEFAULT clock_timestamp(),
    text      varchar(4000)
);

CREATE FUNCTION qo_exec_autonom(p_conninfo text, p_sql text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM public.dblink_exec(p_conninfo, p_sql);
END;
$$;
