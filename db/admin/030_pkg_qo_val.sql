-- PKG_QO_VAL: the session value of a connection. The connection set-up sends its session key
-- with "SELECT qormadmin.pkg_qo_val_setsesiune(:K)" when the process has one; GETSESIUNE
-- gives it back. Kept as package state of the session (setting PKG_QO_VAL.SESIUNE).
-- (PKG_QO_ROLES is not here: company roles are set on Oracle only.)
SET search_path TO qormadmin, public;

CREATE FUNCTION pkg_qo_val_setsesiune(p_key varchar) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('PKG_QO_VAL.SESIUNE', coalesce(p_key, ''), false);
$$;

CREATE FUNCTION pkg_qo_val_getsesiune(INOUT qox_result varchar, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$
    SELECT current_setting('PKG_QO_VAL.SESIUNE', true)::varchar;
$$;
