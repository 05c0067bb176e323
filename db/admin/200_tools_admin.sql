-- What the general tools read of the administration schema: a user's name
-- (PKG_USERFIRME.GetUserName) and the menus under which the lists of each program are offered
-- (MENULISTE, read by GetMeniuListe; the eighth column is the program, 0 the main program).
SET search_path TO qormadmin, public;

CREATE FUNCTION pkg_userfirme_getusername(INOUT qox_result varchar, p_userid numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(trim(nume), ''), username) FROM utilizator WHERE codutilizator = p_userid;
$$;

CREATE TABLE menuliste (
    codmenu   bigint PRIMARY KEY,
    caption   varchar(100),
    modul     varchar(30),
    menu      varchar(100),
    listid    bigint,
    ordine    integer,
    dialog    integer,
    prog      integer NOT NULL DEFAULT 0,
    uni       integer
);
