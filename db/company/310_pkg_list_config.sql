-- PKG_LIST_CONFIG.CLIENTSELECT: builds the final table of a list run from its work table (the
-- raw table, its pivot table, or a stored result being reopened). Callers: the list object's
-- final step, with the comma lists it works out of the grid (columns, sums, grouping, sorting,
-- balances), the row filter, the totals option and the storage name.
--
-- The final table holds every column of the work table, then NRCRT, NRG_i and NRCRT_i for each
-- grouping level i (1 outermost), EXP_k for each balance column, and GLOBALID, the display order:
--   detail rows: NRCRT 1, 2, 3 ... in the order of the groups then the sort keys; NRG_i the
--     ordinal of the row's group of level i within its parent group; NRCRT_i the row's number
--     within that group; EXP_k the running sum of the k-th balance column, restarted at each
--     group of the reset columns;
--   a header row before and a total row after each group of level i: NRCRT -200 - (2^(G-i)-1),
--     resp. 999999999 + (2^(G-i)-1), with the group's key values and NRG values; total rows
--     carry the sums of the summed columns;
--   the grand total last: NRCRT 999999999 + 2^G - 1 with the sums of the whole result, unless
--     the totals option is "1" or holds "FARATOTAL".
-- Storage name "?" or "GROUPBEFORE": the table is "W" + work table; "GROUPBEFORE" (no grouping
-- level shows a header or total) leaves the group rows out. Any other name is the table of a
-- job's stored result. A work table that already has NRCRT (a stored result) gives its detail
-- rows only. Names are checked identifiers; the filter is the list's own SQL condition.

CREATE FUNCTION pkg_list_config_items(p_list text) RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
    -- The items of a comma list, at parenthesis depth 0, trimmed.
    SELECT coalesce(array_agg(btrim(x) ORDER BY n), '{}')
      FROM regexp_split_to_table(coalesce(p_list, ''), ',(?![^()]*\))') WITH ORDINALITY AS t(x, n)
     WHERE btrim(x) <> '';
$$;

CREATE FUNCTION pkg_list_config_clientselect(INOUT qox_result integer,
    p_table varchar, p_cols varchar, p_sumcols varchar, p_groupcols varchar, p_filter text,
    p_sortcols varchar, p_soldcols varchar, p_resetsoldcols varchar, p9 varchar, p10 varchar,
    p11 varchar, p_faratotal varchar, p_viewname varchar, p_user varchar, p15 boolean,
    p16 varchar, p_storage varchar, p_grsortcols varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    src varchar := pkg_list_struct_check_name(p_table);
    dst varchar;
    cols text[];          -- columns of the work table (lower case), without the final ones
    types text[];
    has_nrcrt boolean;
    g text[] := '{}';     -- grouping columns
    gorder text[] := '{}';
    sortkeys text[] := '{}';
    sums text[] := '{}';
    solds text[] := '{}';
    resets text[] := '{}';
    n_groups integer;
    item text;
    m text[];
    c text;
    typ text;
    ord text;
    sel text;
    where_sql text := 'true';
    i integer;
    k integer;
    partition_sql text;
    key_cols text;
    nrg_cols text;
    sum_sql text;
    sum_cols text;
    final_cols text;
BEGIN
    dst := CASE WHEN coalesce(p_storage, '?') IN ('?', 'GROUPBEFORE') THEN 'w' || src
                ELSE pkg_list_struct_check_name(p_storage) END;
    SELECT array_agg(a.attname::text ORDER BY a.attnum),
           array_agg(format_type(a.atttypid, a.atttypmod) ORDER BY a.attnum)
      INTO cols, types
      FROM pg_attribute a
     WHERE a.attrelid = to_regclass(quote_ident(src)) AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname NOT IN ('nrcrt', 'globalid') AND a.attname !~ '^(nrg|nrcrt|exp)_[0-9]+$';
    IF cols IS NULL THEN
        RAISE EXCEPTION '|Tabela de lucru inexistenta: %|', src;
    END IF;
    has_nrcrt := EXISTS (SELECT 1 FROM pg_attribute
                          WHERE attrelid = to_regclass(quote_ident(src)) AND attname = 'nrcrt'
                            AND NOT attisdropped);

    -- Grouping columns, in the same order keys the program gives (texts after the others).
    FOREACH item IN ARRAY pkg_list_config_items(p_groupcols) LOOP
        m := regexp_match(item, '^([A-Za-z_][A-Za-z0-9_$]*)( DESC)?$', 'i');
        CONTINUE WHEN m IS NULL OR NOT lower(m[1]) = ANY (cols);
        c := lower(m[1]);
        typ := types[array_position(cols, c)];
        g := g || c;
        gorder := gorder || (CASE
            WHEN typ ~ '^(character|text)' THEN format('coalesce(%I, chr(254)) COLLATE "C"', c)
            WHEN typ ~ '^(numeric|integer|bigint|smallint|double|real)' THEN format('coalesce(%I, 0)', c)
            WHEN typ ~ '^(date|timestamp)' THEN format('coalesce(%I, now())', c)
            ELSE quote_ident(c) END || coalesce(m[2], ''));
    END LOOP;
    n_groups := coalesce(array_length(g, 1), 0);
    FOREACH item IN ARRAY pkg_list_config_items(p_sortcols) LOOP
        m := regexp_match(item, '^([A-Za-z_][A-Za-z0-9_$]*)( DESC)?$', 'i');
        CONTINUE WHEN m IS NULL OR NOT lower(m[1]) = ANY (cols) OR lower(m[1]) = ANY (g);
        sortkeys := sortkeys || (quote_ident(lower(m[1])) || coalesce(m[2], ''));
    END LOOP;
    FOREACH item IN ARRAY pkg_list_config_items(p_sumcols) LOOP
        c := lower(item);
        CONTINUE WHEN NOT c = ANY (cols) OR c = ANY (sums);
        CONTINUE WHEN types[array_position(cols, c)] !~ '^(numeric|integer|bigint|smallint|double|real)';
        sums := sums || c;
    END LOOP;
    FOREACH item IN ARRAY pkg_list_config_items(p_soldcols) LOOP
        c := lower(item);
        CONTINUE WHEN NOT c = ANY (cols);
        solds := solds || c;
    END LOOP;
    FOREACH item IN ARRAY pkg_list_config_items(p_resetsoldcols) LOOP
        m := regexp_match(item, '^([A-Za-z_][A-Za-z0-9_$]*)', 'i');
        CONTINUE WHEN m IS NULL OR NOT lower(m[1]) = ANY (cols);
        resets := resets || quote_ident(lower(m[1]));
    END LOOP;

    ord := array_to_string(gorder || sortkeys || ARRAY['ctid'], ', ');
    IF coalesce(btrim(p_filter), '') <> '' THEN
        where_sql := '(' || p_filter || ')';
    END IF;
    IF has_nrcrt THEN
        where_sql := where_sql || ' AND nrcrt > -200 AND nrcrt < 999999999';
    END IF;

    sel := (SELECT string_agg(quote_ident(x), ', ' ORDER BY n) FROM unnest(cols) WITH ORDINALITY u(x, n));
    sel := sel || format(', row_number() OVER (ORDER BY %s)::numeric AS nrcrt', ord);
    FOR i IN 1 .. n_groups LOOP
        partition_sql := CASE WHEN i > 1
            THEN 'PARTITION BY ' || (SELECT string_agg(quote_ident(x), ', ') FROM unnest(g[1:i-1]) x)
            ELSE '' END;
        sel := sel || format(', dense_rank() OVER (%s ORDER BY %s)::numeric AS nrg_%s',
                             partition_sql, gorder[i], i);
        sel := sel || format(', row_number() OVER (PARTITION BY %s ORDER BY %s)::numeric AS nrcrt_%s',
                             (SELECT string_agg(quote_ident(x), ', ') FROM unnest(g[1:i]) x), ord, i);
    END LOOP;
    FOR k IN 1 .. coalesce(array_length(solds, 1), 0) LOOP
        sel := sel || format(', sum(coalesce(%I, 0)) OVER (%s ORDER BY %s ROWS BETWEEN UNBOUNDED '
                             'PRECEDING AND CURRENT ROW)::numeric AS exp_%s', solds[k],
                             CASE WHEN array_length(resets, 1) > 0
                                  THEN 'PARTITION BY ' || array_to_string(resets, ', ') ELSE '' END,
                             ord, k);
    END LOOP;
    sel := sel || format(', row_number() OVER (ORDER BY %s)::numeric AS pos_, 0 AS sub_', ord);

    DROP TABLE IF EXISTS pg_temp.qox_clientselect;
    EXECUTE format('CREATE TEMPORARY TABLE qox_clientselect AS SELECT %s FROM %I WHERE %s',
                   sel, src, where_sql);

    sum_cols := (SELECT string_agg(quote_ident(x), ', ') FROM unnest(sums) x);
    sum_sql := (SELECT string_agg(format('sum(%I)', x), ', ') FROM unnest(sums) x);
    IF p_storage IS DISTINCT FROM 'GROUPBEFORE' THEN
        FOR i IN 1 .. n_groups LOOP
            key_cols := (SELECT string_agg(quote_ident(x), ', ') FROM unnest(g[1:i]) x);
            nrg_cols := (SELECT string_agg('nrg_' || x, ', ') FROM generate_series(1, i) x);
            EXECUTE format('INSERT INTO pg_temp.qox_clientselect (%s, %s, nrcrt, pos_, sub_) '
                           'SELECT %s, %s, %s, min(pos_), %s FROM pg_temp.qox_clientselect '
                           'WHERE sub_ = 0 GROUP BY %s, %s',
                           key_cols, nrg_cols, key_cols, nrg_cols,
                           -200 - (2 ^ (n_groups - i) - 1), -1000 + i, key_cols, nrg_cols);
            EXECUTE format('INSERT INTO pg_temp.qox_clientselect (%s, %s%s, nrcrt, pos_, sub_) '
                           'SELECT %s, %s%s, %s, max(pos_), %s FROM pg_temp.qox_clientselect '
                           'WHERE sub_ = 0 GROUP BY %s, %s',
                           key_cols, nrg_cols, coalesce(', ' || sum_cols, ''),
                           key_cols, nrg_cols, coalesce(', ' || sum_sql, ''),
                           999999999 + (2 ^ (n_groups - i) - 1), 1000 - i, key_cols, nrg_cols);
        END LOOP;
    END IF;
    IF NOT (coalesce(p_faratotal, '') = '1' OR upper(coalesce(p_faratotal, '')) LIKE '%FARATOTAL%') THEN
        EXECUTE format('INSERT INTO pg_temp.qox_clientselect (%snrcrt, pos_, sub_) '
                       'SELECT %s%s, coalesce(max(pos_), 0), 2000 FROM pg_temp.qox_clientselect '
                       'WHERE sub_ = 0',
                       coalesce(sum_cols || ', ', ''), coalesce(sum_sql || ', ', ''),
                       999999999 + (2 ^ n_groups - 1));
    END IF;

    final_cols := (SELECT string_agg(quote_ident(x), ', ' ORDER BY n) FROM unnest(cols) WITH ORDINALITY u(x, n))
                  || ', nrcrt'
                  || coalesce((SELECT string_agg(format(', nrg_%s, nrcrt_%s', x, x), '' ORDER BY x)
                                 FROM generate_series(1, n_groups) x), '')
                  || coalesce((SELECT string_agg(format(', exp_%s', x), '' ORDER BY x)
                                 FROM generate_series(1, coalesce(array_length(solds, 1), 0)) x), '');
    EXECUTE format('DROP TABLE IF EXISTS %I', dst);
    EXECUTE format('CREATE TABLE %I AS SELECT %s, row_number() OVER (ORDER BY pos_, sub_, nrcrt)::numeric '
                   'AS globalid FROM pg_temp.qox_clientselect', dst, final_cols);
    DROP TABLE pg_temp.qox_clientselect;
    PERFORM pkg_list_struct_register(dst, p_user);
END;
$$;
