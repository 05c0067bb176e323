-- Nomenclature data that the document-line classes, validators, readers and price tools read
-- beside the tables of the general tools: alternative external codes of items, the extension
-- tables of partners, and the session switches of the item and payroll packages.

-- Alternative external codes of an item object (a point-of-sale screen finds the item by any).
CREATE TABLE codextalt (
    codextalt  bigint PRIMARY KEY,
    codobiect  bigint NOT NULL,
    codextern  varchar(30) NOT NULL
);
CREATE INDEX codextalt_obiect ON codextalt (codobiect);

-- Extension tables of partners (configurable fields): their own key and the partner first.
CREATE TABLE npartext (
    codnpartext  bigint PRIMARY KEY,
    codpart      bigint NOT NULL,
    curier       varchar(60),
    zona         varchar(30)
);
CREATE TABLE npartdet (
    codnpartdet  bigint PRIMARY KEY,
    codpart      bigint NOT NULL
);

-- PKG_GLOBALS.SET_DREPT_SALARIZARE: the payroll right of the session (read by the payroll
-- lists).
CREATE FUNCTION pkg_globals_set_drept_salarizare(INOUT qox_result integer, p_drept boolean)
LANGUAGE sql AS $$
    SELECT pkg_globals_put('DREPT_SALARIZARE', CASE WHEN p_drept THEN '1' ELSE '0' END);
    SELECT qox_result;
$$;
