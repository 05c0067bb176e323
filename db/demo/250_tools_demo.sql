-- Demo data of the document-line classes, deliveries, receptions and prices (work month
-- 03.2024 in the tests): item object 1010 (coffee) with its alternative codes.
SET search_path TO firma1, qormadmin, public;

INSERT INTO nart (codarticol, den_articol, tiparticol, clasa, um) VALUES (10, 'CAFEA', '0', 1, 1);
INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva, codioart) VALUES
    (10, 10, 2023, 1, 1, 1);
SELECT qo_month_intervals('NART1', 'CODARTICOL');
INSERT INTO nartobj (codobiect, codarticol, denumire, rotunjire, codextern, codintern) VALUES
    (1010, 10, 'CAFEA BOABE 1KG', 5, 'CAF', 'K1');
INSERT INTO codextalt (codextalt, codobiect, codextern) VALUES (1, 1010, 'CAF1'), (2, 1010, 'CAF2');
INSERT INTO npartext (codnpartext, codpart, curier, zona) VALUES (1, 202, 'FAN', 'NV');

-- VAT rates 5 % and 0 % beside 19 % and 9 %.
INSERT INTO ntva (codtva, den_tva) VALUES (3, 'TVA 5%'), (4, 'TVA 0%');
INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent, codcontneex) VALUES
    (10, 3, 2023, 1, 5, 4428), (11, 4, 2023, 1, 0, 4428);
SELECT qo_month_intervals('NTVA1', 'CODTVA');

-- Accounting types of the other stock methods: newest lots first (MG 2), weighted average
-- price (3), only the lots reserved for the order line (4); type 2 keeps stock by value (5).
INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES
    (11, 'Marfuri LIFO 371.L', 11), (12, 'Marfuri PMP 371.P', 12), (13, 'Marfuri rezervate 371.R', 13),
    (14, 'Marfuri la pret vanzare 371.A', 14);
INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, mg, cont, contioart, cuadaos, tiptvaneex) VALUES
    (11, 11, 2023, 1, 2, '371', 371, 0, 0), (12, 12, 2023, 1, 3, '371', 371, 0, 0),
    (13, 13, 2023, 1, 4, '371', 371, 0, 0), (14, 14, 2023, 1, 1, '371', 371, 1, 1);
SELECT qo_month_intervals('IOART1', 'CODIOART');
INSERT INTO ioartlink (codioartlink, codioart, codmacheta, codioartechiv) VALUES
    (1, 11, 19, 0), (2, 12, 19, 14);

-- Partner classes, and a partner of the wholesale price category in class 1.
INSERT INTO nclasep (codclasep, den_clasep, codident) VALUES (1, 'CLIENTI', '1'), (2, 'CLIENTI VIP', '1.2');
INSERT INTO npart (codpart, den_part, codcategpret, codclasa, scadentav) VALUES
    (203, 'CLIENT GROS SRL', 2, 2, 30);
