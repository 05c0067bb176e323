-- GetAdresa: the address text of a set of address columns, for the company identity readers
-- and for lists. Called on PostgreSQL as a package-style function: the first argument is the
-- result slot (passed NULL), the value comes back in the column QOX_RESULT.
SET search_path TO qormadmin, public;

CREATE FUNCTION getadresa(INOUT qox_result varchar, p_sector varchar, p_strada varchar,
                          p_nr1 varchar, p_nr2 varchar, p_bloc varchar, p_scara varchar,
                          p_etaj varchar, p_ap varchar, p_codpostal varchar)
LANGUAGE sql IMMUTABLE AS $$
    SELECT concat_ws(', ',
        CASE WHEN coalesce(trim(p_strada), '') <> '' THEN 'Str. ' || trim(p_strada) END,
        CASE WHEN coalesce(trim(p_nr1), '') <> '' THEN 'Nr. ' || trim(p_nr1)
             || CASE WHEN coalesce(trim(p_nr2), '') <> '' THEN '-' || trim(p_nr2) ELSE '' END END,
        CASE WHEN coalesce(trim(p_bloc), '') <> '' THEN 'Bl. ' || trim(p_bloc) END,
        CASE WHEN coalesce(trim(p_scara), '') <> '' THEN 'Sc. ' || trim(p_scara) END,
        CASE WHEN coalesce(trim(p_etaj), '') <> '' THEN 'Et. ' || trim(p_etaj) END,
        CASE WHEN coalesce(trim(p_ap), '') <> '' THEN 'Ap. ' || trim(p_ap) END,
        CASE WHEN coalesce(trim(p_sector), '') <> '' THEN 'Sector ' || trim(p_sector) END,
        CASE WHEN coalesce(trim(p_codpostal), '') <> '' THEN 'CP. ' || trim(p_codpostal) END)::varchar
$$;
