-- What the session set-up of every application connection needs of the server: the
-- application's user sets the message language of its session (lc_messages is reserved to
-- superusers unless granted), so that server messages follow the Romanian locale.
SET ROLE NONE;
GRANT SET ON PARAMETER lc_messages TO "RODODURAVA";
RESET ROLE;
