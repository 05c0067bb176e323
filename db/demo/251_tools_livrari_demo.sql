-- Demo stock of the delivery tests (reference date 20.03.2024, work month 03.2024): tea (item
-- object 1011) in four lots of the central warehouse at 10, 11, 12 and 13 lei received on
-- 10.01, 10.02, 05.03 and 25.03 (the last after the reference date) and one lot of the Cluj shop;
-- honey (1012) in two lots of the newest-first type 11, one of the weighted-price type 12, one
-- of the reserved-only type 13 reserved for order line 9501, and a stock of 10 kept by value
-- (type 2) at 12.5 lei with 2.5 lei of markup, at 19 % VAT.
SET search_path TO firma1, qormadmin, public;

INSERT INTO nart (codarticol, den_articol, tiparticol, clasa, um) VALUES
    (11, 'CEAI', '0', 1, 1), (12, 'MIERE', '0', 1, 1);
INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva, codioart) VALUES
    (11, 11, 2023, 1, 1, 1), (12, 12, 2023, 1, 1, 1);
SELECT qo_month_intervals('NART1', 'CODARTICOL');
INSERT INTO nartobj (codobiect, codarticol, denumire, rotunjire) VALUES
    (1011, 11, 'CEAI VERDE', 0), (1012, 12, 'MIERE SALCAM', 0);

INSERT INTO nir (codnir, gest, datanir, operat, tipnir, nrnir) VALUES
    (250, 1, '2024-01-10', 1, 1, 'N250'), (251, 1, '2024-02-10', 1, 1, 'N251'),
    (252, 1, '2024-03-05', 1, 1, 'N252'), (253, 1, '2024-03-25', 1, 1, 'N253'),
    (254, 2, '2024-01-15', 1, 1, 'N254');
INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, tva,
                     dataachiz, codlocatie, furn, tipdocachiz, puval, provizion) VALUES
    (250, 250, 1011, 1, 10, 10, 10, 0, 0.19, '2024-01-10', 1, 201, 1, NULL, NULL),
    (251, 251, 1011, 1, 10, 10, 11, 1, 0.19, '2024-02-10', 2, 201, 1, 2.5, 0.75),
    (252, 252, 1011, 1, 10, 10, 12, 0, 0.19, '2024-03-05', NULL, 201, 1, NULL, NULL),
    (253, 253, 1011, 1, 10, 10, 13, 0, 0.19, '2024-03-25', NULL, 201, 1, NULL, NULL),
    (254, 254, 1011, 1, 10, 10, 9, 0, 0.19, '2024-01-15', NULL, 201, 1, NULL, NULL),
    (255, 250, 1012, 11, 5, 5, 20, 0, 0.19, '2024-01-10', NULL, 201, 1, NULL, NULL),
    (256, 251, 1012, 11, 5, 5, 21, 0, 0.19, '2024-02-10', NULL, 201, 1, NULL, NULL),
    (257, 250, 1012, 12, 4, 4, 30, 0, 0.19, '2024-01-10', NULL, 201, 1, NULL, NULL),
    (258, 252, 1012, 2, 10, 10, 12.5, 2.5, 0.19, '2024-03-05', NULL, 201, 1, NULL, NULL),
    (259, 251, 1012, 13, 6, 6, 25, 0, 0.19, '2024-02-10', NULL, 201, 1, NULL, NULL);
INSERT INTO rezervats (codrezervat, codnirstoc, codcomanda1, rest) VALUES (250, 259, 9501, 4);

-- Price categories of tea for the reception prices: the wholesale category of the central
-- warehouse at 15 lei, 25 % over the acquisition price and a category of kind 6.
INSERT INTO ncatpret (codcatpret, den_catpret, tip) VALUES
    (250, 'ADAOS 25', 4), (251, 'ADAOS LIVRARE', 6);
INSERT INTO pretm (codobiect, codcatpret, subunitatea, lei, implicit, indexlocal) VALUES
    (1011, 2, 2, 15, 0, 1), (1011, 250, 2, 25, 1, 2), (1011, 251, 2, 10, 0, 3);

-- The constants of deliveries and receptions the tools read with a message when missing:
-- value-stock coefficient from the balance, no automatic take-over of returns, weighted price
-- at the document of kind 1, no mark-up on receptions, fixed assets not kept in stock, the
-- checks of the special unit's dimensions on.
INSERT INTO categconst (codcateg, denumire, tip) VALUES (250, 'Livrari si receptii', 'G');
INSERT INTO const1 (codconst1, codcateg, simbol, denumire)
SELECT 2500 + n, 250, s, s
  FROM (VALUES (1, 'KlaSold'), (2, 'PrelAutomataRetur'), (3, 'TipPMPDOC'), (4, 'AdaosLaNir'),
               (5, 'MF1Stoc1'), (6, 'SkipValidareUM1')) v(n, s)
 WHERE NOT EXISTS (SELECT 1 FROM const1 c WHERE upper(c.simbol) = upper(v.s));
INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart)
SELECT codconst1, codconst1, 0, 2023, 1 FROM const1 WHERE codcateg = 250;
INSERT INTO constval (codconstluna, valoare)
SELECT codconst1, CASE WHEN simbol = 'KlaSold' THEN '1' ELSE '0' END FROM const1 WHERE codcateg = 250;
