-- PKG_DOCUMENTE session values: the document whose operations the company's packages work on
-- next (its code, kind and the schema that holds it), set by the session's
-- SetVariabileDocument and read by the document packages through the getters.
CREATE FUNCTION pkg_documente_set_variabile(INOUT qox_result integer, p_coddoc bigint,
                                            p_tip bigint, p_skema varchar)
LANGUAGE sql AS $$
    SELECT set_config('PKG_DOCUMENTE.CODDOC', coalesce(p_coddoc, 0)::text, false);
    SELECT set_config('PKG_DOCUMENTE.TIPDOC', coalesce(p_tip, 0)::text, false);
    SELECT set_config('PKG_DOCUMENTE.SKEMA', coalesce(p_skema, ''), false);
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_documente_get_coddoc(INOUT qox_result bigint, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('PKG_DOCUMENTE.CODDOC', true), ''), '0')::bigint;
$$;

CREATE FUNCTION pkg_documente_get_tipdoc(INOUT qox_result bigint, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('PKG_DOCUMENTE.TIPDOC', true), ''), '0')::bigint;
$$;

CREATE FUNCTION pkg_documente_get_skema(INOUT qox_result varchar, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(current_setting('PKG_DOCUMENTE.SKEMA', true), '');
$$;
