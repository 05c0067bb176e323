-- Demo data of the first lists of the catalogue: five more partners with their fiscal codes,
-- locations and contact persons (lists 8, 65, 66), stock limits of two more items (list 48),
-- sales of March 2024 (list 196), and the rights of the lists' operators (group 300) on the
-- six lists.
SET search_path TO firma1, qormadmin, public;

INSERT INTO npart (codpart, den_part, regcom, codcategpret) VALUES
    (3501, 'ALFA DISTRIBUTIE SRL', 'J12/3501/2005', 2),
    (3502, 'BETA COMERT SA', 'J40/3502/1998', 1),
    (3503, 'GAMA LOGISTIC SRL', 'J12/3503/2011', NULL),
    (3504, 'DELTA IMPEX SRL', 'J40/3504/2003', 2),
    (3505, 'EPSILON SERV SRL', 'J12/3505/2019', NULL);
INSERT INTO npartcodfisc (codpart, codfiscal, principal) VALUES
    (3501, 'RO3501', 1), (3502, 'RO3502', 1), (3503, 'RO3503', 1), (3504, 'RO3504', 1),
    (3505, '3505', 1);
INSERT INTO tvaincasare (codfiscal, datastart, dataend) VALUES ('RO3502', DATE '2020-01-01', NULL);
INSERT INTO nagenda (codagenda, codpart, email, strada, nr1, codlocalit, telefon, sediusocial,
                     obs, km) VALUES
    (3501, 3501, 'office@alfa.ro', 'Fabricii', 7, 2, '0264-350100', 1, NULL, 4),
    (3502, 3501, NULL, 'Traian', 12, 1, '021-350101', 0, 'DEPOZIT BUCURESTI', 440),
    (3503, 3502, 'contact@beta.ro', 'Unirii', 1, 1, '021-350200', 1, NULL, 450),
    (3504, 3503, NULL, 'Dunarii', 30, 2, NULL, 1, NULL, 12),
    (3505, 3504, 'delta@impex.ro', NULL, NULL, 1, '021-350400', 1, NULL, NULL);
INSERT INTO nperscontact (codpersc, codpart, nume, prenume, email, telefon) VALUES
    (3501, 3501, 'MUNTEANU', 'IOANA', 'ioana@alfa.ro', '0740-350101'),
    (3502, 3501, 'STAN', 'MIHAI', NULL, '0740-350102'),
    (3503, 3503, 'LUCA', 'ELENA', 'elena@gama.ro', NULL);
INSERT INTO npartext (codnpartext, codpart, curier, zona) VALUES (3501, 3501, NULL, 'CENTRU');

INSERT INTO nartobjsubunit (codobiect, subunitate, codgest, stocmin, stocmax) VALUES
    (1003, 2, NULL, 10, 30), (1004, 3, NULL, 5, 15);

INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, codpart, subunitatea) VALUES
    (3501, 1, 'FCT', '3501', TIMESTAMP '2024-03-04 00:00', 160.00, 3501, 2),
    (3502, 1, 'FCT', '3502', TIMESTAMP '2024-03-18 00:00', 30.00, 3502, 2),
    (3503, 1, 'FCT', '3503', TIMESTAMP '2024-02-20 00:00', 25.00, 3501, 2);
INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu) VALUES
    (35011, 3501, 1001, 10, 12.5), (35012, 3501, 1003, 5, 7), (35021, 3502, 1001, 2, 15),
    (35031, 3503, 1001, 2, 12.5);

INSERT INTO qormadmin.functie (codfunctie, prot, denfunctie, ordine, modul, tipfunctie) VALUES
    (350, 'Parteneri', 'Lista Parteneri', 350, '@', 0),
    (351, 'Stoc critic', 'Lista Stoc critic', 351, 'COM', 0),
    (352, 'Sedii parteneri', 'Lista Sedii parteneri', 352, '@', 0),
    (353, 'Persoane de legatura', 'Lista Persoane de legatura', 353, '@', 0),
    (354, 'Articole', 'Lista Articole', 354, '@', 0),
    (355, 'Raport vanzari valorice', 'Lista Raport vanzari valorice', 355, 'VAZODO', 0);
INSERT INTO qormadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES
    (300, 350, 'LISTE_8', 63), (300, 351, 'LISTE_48', 63), (300, 352, 'LISTE_65', 63),
    (300, 353, 'LISTE_66', 63), (300, 354, 'LISTE_114', 63), (300, 355, 'LISTE_196', 63);
