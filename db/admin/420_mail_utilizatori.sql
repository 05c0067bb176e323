-- The mail settings of the users: USERMAIL holds, per user, company and mail server (SERVMAIL),
-- the login, password and sender address on that server, the signature, the way of
-- authenticating and of using TLS, and the OAuth2 client settings; the host, port and domain
-- come from SERVMAIL. PKG_USERFIRME.GET_USER_CREDENTIAL_FULL_EXT hands them out by position
-- (user, server code, company; then login, password, sender, signature, port, host, domain,
-- authentication kind, TLS mode, refresh token, OAuth2 flag, client id, client secret and the
-- three OAuth2 endpoints, scopes), the login, password and sender address encoded in Base64 as
-- on every PostgreSQL installation. Server code 0 is the company's default server
-- (FIRMA.CODSERVER); a row of company 0 serves every company. Nothing found leaves every output
-- empty. Callers: GetCredentialeEmail of the mail settings (list jobs, alerts, the mail form).
-- Secrets are readable by the application's user only (the table's owner); the real package
-- protects them as the installation chooses.

SET search_path TO qormadmin, public;

CREATE TABLE usermail (
    userid              bigint NOT NULL,
    codservmail         integer NOT NULL REFERENCES servmail,
    codfirma            bigint NOT NULL DEFAULT 0,      -- 0: every company
    username            varchar(200),
    password            varchar(200),
    fromaddress         varchar(200),
    semnatura           text,
    authtype            integer NOT NULL DEFAULT 1,     -- 0 none, 1 login, 2 SASL
    usetls              integer NOT NULL DEFAULT 0,     -- 0 none, 1 explicit, 2 implicit, 3 required
    refreshtoken        varchar(4000),
    oauth2              integer NOT NULL DEFAULT 0,
    clientid            varchar(500),
    clientsecret        varchar(500),
    authendpoint        varchar(500),
    accestokenendpoint  varchar(500),
    logoutendpoint      varchar(500),
    scopes              varchar(1000),
    PRIMARY KEY (userid, codservmail, codfirma)
);
REVOKE ALL ON usermail FROM PUBLIC;

CREATE FUNCTION pkg_userfirme_b64(p_text varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT replace(encode(convert_to(coalesce(p_text, ''), 'UTF8'), 'base64'), E'\n', '');
$$;

CREATE FUNCTION pkg_userfirme_get_user_credential_full_ext(INOUT qox_result integer,
    p_userid numeric, p_codserver numeric, p_codfirma numeric,
    INOUT p_username varchar, INOUT p_password varchar, INOUT p_fromaddress varchar,
    INOUT p_semnatura text, INOUT p_port numeric, INOUT p_servermail varchar,
    INOUT p_domain varchar, INOUT p_authtype integer, INOUT p_usetls integer,
    INOUT p_refreshtoken varchar, INOUT p_oauth2 integer, INOUT p_clientid varchar,
    INOUT p_clientsecret varchar, INOUT p_authendpoint varchar,
    INOUT p_accestokenendpoint varchar, INOUT p_logoutendpoint varchar, INOUT p_scopes varchar)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
    v_server integer := p_codserver::integer;
    u usermail%ROWTYPE;
    s servmail%ROWTYPE;
BEGIN
    IF coalesce(v_server, 0) = 0 THEN
        SELECT codserver INTO v_server FROM firma WHERE codfirma = p_codfirma;
    END IF;
    SELECT * INTO u FROM usermail m
     WHERE m.userid = p_userid AND m.codservmail = v_server AND m.codfirma IN (p_codfirma, 0)
     ORDER BY m.codfirma DESC LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT * INTO s FROM servmail WHERE codservmail = u.codservmail;
    p_username := pkg_userfirme_b64(u.username);
    p_password := pkg_userfirme_b64(u.password);
    p_fromaddress := pkg_userfirme_b64(u.fromaddress);
    p_semnatura := u.semnatura;
    p_port := s.portmail;
    p_servermail := s.servermail;
    p_domain := s.domeniumail;
    p_authtype := u.authtype;
    p_usetls := u.usetls;
    p_refreshtoken := u.refreshtoken;
    p_oauth2 := u.oauth2;
    p_clientid := u.clientid;
    p_clientsecret := u.clientsecret;
    p_authendpoint := u.authendpoint;
    p_accestokenendpoint := u.accestokenendpoint;
    p_logoutendpoint := u.logoutendpoint;
    p_scopes := u.scopes;
END;
$$;
