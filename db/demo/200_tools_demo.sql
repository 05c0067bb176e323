-- Demo data of the general tools: units, items and item objects with month records, partners,
-- warehouses, stock, reservations, orders, prices and promotions of the demo company (work
-- month 03.2024 in the tests), serial intervals and the degressive table.
SET search_path TO firma1, qormadmin, public;

INSERT INTO nsubunit (codsubunit, den_subunit, numepresc, cif, regcom, efact) VALUES
    (3, 'FIRMA DEMO SRL FILIALA IASI', 'IASI', 'RO7654322', 'J22/7/2012', 0);

INSERT INTO nmonede (codmoneda, simbol, denumire) VALUES (0, 'lei', 'LEU'), (2, 'EUR', 'EURO');

INSERT INTO num (codum, den_um, tipum, zecimale) VALUES
    (1, 'buc', 0, 0), (2, 'kg', 1, 3), (3, 'l', 0, 2);
INSERT INTO num1 (codum1, codum, den_um1, paritate, secundara) VALUES
    (10, 1, 'buc', 1, 0), (11, 1, 'bax', 12, 1), (12, 1, 'palet', 120, 1), (20, 2, 'kg', 1, 0),
    (21, 2, 'sac', 50, 1);

INSERT INTO nclasea (codclasea, den_clasea) VALUES (1, 'MARFURI'), (2, 'MATERII PRIME');

INSERT INTO ntva (codtva, den_tva) VALUES (1, 'TVA 19%'), (2, 'TVA 9%');
INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent) VALUES
    (1, 1, 2023, 1, 19), (2, 2, 2023, 1, 9), (3, 1, 2025, 8, 21);
SELECT qo_month_intervals('NTVA1', 'CODTVA');

INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES
    (1, 'Marfuri 371', 1), (2, 'Marfuri valoric 371.V', 2), (3, 'Materii prime 301', 3);
INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, mg, cont) VALUES
    (1, 1, 2023, 1, 1, '371'), (2, 2, 2023, 1, 5, '371.V'), (3, 3, 2023, 1, 1, '301'),
    (4, 1, 2024, 6, 2, '371');
SELECT qo_month_intervals('IOART1', 'CODIOART');

INSERT INTO ncatpret (codcatpret, den_catpret, tip) VALUES
    (1, 'PRET AMANUNT', 1), (2, 'PRET EN GROS', 2), (3, 'PRET EXPORT', 2);

INSERT INTO npers (codpers, nume, prenume, agenda, logonname) VALUES
    (1, 'IONESCU', 'MARIA', NULL, 1), (2, 'POPA', 'DAN', NULL, NULL);

INSERT INTO ngest (codgest, den_gest, codsubunit, tip, codcatpret, codpostretail, codpers) VALUES
    (1, 'DEPOZIT CENTRAL', 2, 1, 2, 0, 1),
    (2, 'MAGAZIN CLUJ', 2, 2, 1, 5, 2),
    (3, 'TRANZIT', 2, 4, NULL, 0, NULL),
    (5, 'DEPOZIT IASI', 3, 1, 2, 0, NULL);

INSERT INTO nlocatii (codlocatie, denumire, codextern, codgest) VALUES
    (1, 'RAFT A1', 'A1', 1), (2, 'RAFT B2', 'B2', 1);

INSERT INTO nart (codarticol, den_articol, tiparticol, clasa, clasaw, clasastatist, um, um1) VALUES
    (1, 'CIOCOLATA', '0', 1, 4, 17, 1, NULL),
    (2, 'ZAHAR', '0', 2, 0, 0, 2, NULL),
    (3, 'FAINA', '0', 2, 0, 0, 2, NULL);
-- Item 1 changes its VAT rate from 01.2024: the month rule picks the row of the month.
INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva, codioart) VALUES
    (1, 1, 2023, 3, 1, 1), (2, 1, 2024, 1, 1, 1), (3, 2, 2023, 1, 2, 3), (4, 3, 2023, 1, 2, 3);
SELECT qo_month_intervals('NART1', 'CODARTICOL');

INSERT INTO nartobj (codobiect, codarticol, denumire, obs, masa, umambalare, rotunjire, codextern,
                     codintern, codplu, pretminim) VALUES
    (1001, 1, 'CIOCOLATA NEAGRA 100G', E'Ciocolata\r\nneagra 70%', 1.25, 11, 0, 'ABC  ', 'C1', 501, 10),
    (1002, 1, 'CIOCOLATA ALBA 100G', NULL, NULL, NULL, 0, '  DUP', 'C2', NULL, 0),
    (1003, 2, 'ZAHAR 1KG', NULL, 1, NULL, 0, 'DUP', 'Z1', NULL, 0),
    (1004, 3, 'FAINA 1KG', NULL, 1, NULL, 0, 'DUP', 'F1', NULL, 0);
INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretmaximal) VALUES
    (1, 1001, 2023, 3, 20), (2, 1001, 2024, 1, 25);
SELECT qo_month_intervals('NARTOBJ1', 'CODOBIECT');
INSERT INTO nartamb (codobiect, umsec, codextern) VALUES (1001, 11, 'BAX1001'), (1001, 12, NULL);

INSERT INTO npart (codpart, den_part, regcom, blocatfurn, codcategpret, codclasa) VALUES
    (201, 'FURNIZOR BLOCAT SRL', 'J40/1/2001', 1, NULL, NULL),
    (202, 'CLIENT SRL', 'J12/2/2002', NULL, 2, 1);

-- Serial intervals: master 1 (item object 1001) with a plain interval SN + 5 digits and one with
-- a check digit after the prefix; master 2 (1003) with nothing consumed; master 3 (1004) with
-- an order range 10 to 20.
INSERT INTO intervalserii (codinterval, codmaster, prefix, cifre, cifracontrol, startnr, endnr) VALUES
    (1, 1, 'SN', 5, 0, 1, 100), (2, 1, 'AB', 4, 1, 1, 50), (3, 2, 'X', 3, NULL, 1, 10),
    (4, 3, 'F', 3, 0, 1, 100);
INSERT INTO intervallink (codmaster, codobiect) VALUES (1, 1001), (2, 1003), (3, 1004);
INSERT INTO cmdintervalserii (codcmdintser, codinterval, startnr, endnr) VALUES (1, 4, 10, 20);
INSERT INTO nir (codnir, codintr, gest, datanir, operat) VALUES (10, NULL, 1, '2024-03-01', 1);
INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret) VALUES
    (10, 10, 1001, 1, 6, 4, 10), (11, 10, 1002, 1, 1, 1, 10);
INSERT INTO nserii (codserie, serie) VALUES
    (1, 'SN00005'), (2, 'SN00006'), (3, 'SN00007'), (4, 'SN00008'), (5, 'SN00009'),
    (6, 'AB70001'), (7, 'SN00012');
-- SN00008 was delivered (REST 0); SN00012 lies on a lot of another item object.
INSERT INTO nirser (codnirser, codnirstoc, codserie, codinterval, rest) VALUES
    (1, 10, 1, 1, 1), (2, 10, 2, 1, 1), (3, 10, 3, 1, 1), (4, 10, 4, 1, 0), (5, 10, 5, 1, 1),
    (6, 10, 6, 2, 1), (7, 11, 7, 1, 1);

INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tipcasa) VALUES
    (1, 'CASA 1', 2, 4), (2, 'CASA 2', 2, NULL);

-- Month records: partner 202 changes its characteristics in 01.2024 (rows from 2023-03 and
-- 2024-01), person 1 has two month rows, bank account 1 one row from 2024-02.
INSERT INTO iopart (codiopart, denumire) VALUES (1, 'CLIENTI INTERNI'), (2, 'CLIENTI EXTERNI');
INSERT INTO iopart1 (codiopart1, codiopart, cont02, cont03, cont10, anstart, lunastart) VALUES
    (11, 1, 4111, 401, 401, 2023, 1), (12, 1, 4112, 401, 401, 2024, 2), (21, 2, 4113, 0, 0, 2023, 1);
INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, codiopart, creditclient) VALUES
    (1, 202, 2023, 3, 1, 5000), (2, 202, 2024, 1, 2, 0);
INSERT INTO nagenda (codagenda, codpart, codlocalit, sediusocial, codcoresp, cod_codfiscal, obs, km)
VALUES (20, 202, 1, 0, NULL, NULL, 'PUNCT DE LUCRU', 12.5);
INSERT INTO nagenda1 (codnagenda1, codagenda, anstart, lunastart, creditclient) VALUES
    (1, 20, 2024, 1, 0), (2, 2, 2023, 1, 700);
INSERT INTO iopers (codiopers, denumire) VALUES (1, 'ANGAJATI');
INSERT INTO iopers1 (codiopers1, codiopers, cont02, cont03, anstart, lunastart) VALUES
    (1, 1, 421, 425, 2023, 1);
INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES
    (1, 1, 2023, 1, 1), (2, 1, 2023, 6, 1);
INSERT INTO iobank (codiobank, denumire) VALUES (1, 'CONTURI LEI');
INSERT INTO iobank1 (codiobank1, codiobank, contbanca, contdifcurs, anstart, lunastart) VALUES
    (1, 1, 5121, 665, 2023, 1);
INSERT INTO nbankcont1 (codnbankcont1, codbankcont, anstart, lunastart, codiobanca) VALUES
    (1, 1, 2024, 2, 1);
INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, codiofilial, codiofilial2) VALUES
    (1, 2, 2023, 1, 7, 8);
INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, simbol) VALUES
    (1, 4111, 2023, 1, '4111'), (2, 401, 2024, 6, '401');

-- Non-exigible VAT: both rates keep it in 4428, whose analytic 442801 is in the chart from
-- 01.2024 on (442802 is not in the chart).
INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES
    (4428, '4428', 'TVA neexigibila', 2), (442801, '442801', 'TVA neexigibila facturi', 2);
INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, simbol) VALUES
    (3, 4428, 2023, 1, '4428'), (4, 442801, 2024, 1, '442801');
UPDATE ntva1 SET codcontneex = 4428 WHERE codtva IN (1, 2);

-- The degressive table: rows valid from 01.2023 and from 01.2025 (after the tests' work month).
INSERT INTO degresiva (coddegres, an, luna) VALUES (1, 2023, 1), (2, 2025, 1);
INSERT INTO degresiva1 (coddegres1, coddegres, ani1, utilizare, procent, ani2, ani3) VALUES
    (1, 1, 5, 5, 40, 3, 1), (2, 1, 5, 6, 40, 3, 3), (3, 2, 5, 5, 10, 3, 1);

-- Balances at the end of 02.2024 (month index 24290) of bank account 1 and person 1.
INSERT INTO soldbanci (codbankcont, anluna, soldlei, soldvaluta) VALUES (1, 24290, 1500.25, 300);
INSERT INTO soldpers (codpers, pozitie, moneda, anluna, soldlei, soldvaluta) VALUES
    (1, 2, 0, 24290, 420, 0), (1, 2, 2, 24290, 100, 20);

-- Prices: item object 1001 has an implicit retail price of 119 lei with VAT, a wholesale price
-- of 90 lei and an export price of 20 EUR in sub-unit 2; rates of the euro at the central bank.
INSERT INTO pretm (codobiect, codcatpret, subunitatea, moneda, lei, valuta, implicit) VALUES
    (1001, 1, 2, 0, 119, 0, 1), (1001, 2, 2, 0, 90, 0, 0), (1001, 3, 2, 2, 0, 20, 0);
INSERT INTO cursvalutar (codmoneda, codbanca, data, curs) VALUES
    (2, 0, '2024-03-01', 4.97), (2, 0, '2024-03-04', 4.9712);

-- The typed constants the tools read, with the company's values from 2023 (category 200 of the
-- whole company, 201 per user). Credentials and keys of outside services are left empty.
INSERT INTO categconst (codcateg, denumire, tip) VALUES
    (200, 'Instrumente', 'G'), (201, 'Instrumente utilizator', 'U');
CREATE TEMPORARY TABLE constante_instrumente (simbol varchar(30), valoare varchar(100), u boolean);
INSERT INTO constante_instrumente (simbol, valoare, u) VALUES
    ('PretAchizSubunit', '0', false), ('InfoStocGestDed', '0', false), ('NrPretIntr', '0', false),
    ('ContabCursLinie', '0', false), ('ZileGratie', '0', false), ('FactAbMajorariCCost', '0', false),
    ('FactAbMajorariSediu', '0', false), ('MajTermLivr', '0', false),
    ('ImplicitTaxInversa', '0', false), ('MultiPosBancar', '0', false),
    ('ComunicPosEMUL', '0', false), ('PortPosEmul', '0', false), ('ComunicarePrinPOS', '0', false),
    ('ComunicarePrinPosUSR', '0', true), ('IPVivaUsr', '', true), ('PrefixFractie100', '', false),
    ('BlocajPretMinim', '0', false), ('BlocajPretMinimUtil', '0', true),
    ('ValidNrDocDataDoc', '0', false), ('TipValidNrDoc', '0', false),
    ('ColoanaCodBare', '1', false), ('ColoanaCodBareUsr', '0', true),
    ('IPVoucherC', '', false), ('PortVoucherC', '', false), ('IPConsultSGR', '', false),
    ('PORTConsultSGR', '', false), ('VoucherSGR', '0', false), ('ArtVoucherCadou', '', false),
    ('TipMediuFanCour', '0', false), ('FanCourUserTest', '', false), ('FanCourPassTest', '', false),
    ('FanCourIDTest', '', false), ('FanCourUserProd', '', false), ('FanCourPassProd', '', false),
    ('FanCourIDProd', '', false), ('APIKeyTransilvania', '', false), ('AWBpeNRI', '0', false),
    ('InfoStocPretAchiz', '0', false), ('InfoStocPretInreg', '0', false),
    ('InfoStocTG', '0', false), ('InfoStocPeLocatii', '0', false), ('InfoStocDataAchiz', '0', false),
    ('RezervatPeGest', '0', false), ('InfoStocPeSerii', '0', false),
    ('PrevizionatLaData', '0', false), ('InfoStocNeoperat', '0', false),
    ('InfoStocDoarGest', '', false), ('InfoStocPretImp', '0', false), ('InfoStocPromo', '0', false),
    ('InfoStocPromise', '0', false), ('InfoStocDataAchizSub', '0', false),
    ('InfoStocSubDed', '0', false), ('MonedaSitV', '0', false);
-- Constants the session's demo defines already keep their definition.
DELETE FROM constante_instrumente t WHERE EXISTS
    (SELECT 1 FROM const1 c WHERE upper(c.simbol) = upper(t.simbol));
INSERT INTO const1 (codconst1, codcateg, simbol, denumire)
SELECT 2000 + row_number() OVER (ORDER BY simbol), CASE WHEN u THEN 201 ELSE 200 END, simbol, simbol
  FROM constante_instrumente;
INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart)
SELECT codconst1, codconst1, CASE WHEN codcateg = 201 THEN 1 ELSE 0 END, 2023, 1
  FROM const1 WHERE codcateg IN (200, 201);
INSERT INTO constval (codconstluna, valoare)
SELECT c.codconst1, t.valoare FROM const1 c JOIN constante_instrumente t ON t.simbol = c.simbol;
DROP TABLE constante_instrumente;

-- Stock of item object 1001 for the stock information text (work month 03.2024, sub-unit 2):
-- 4 in the central warehouse (lot 10 above) and 6 in the Cluj shop, 8 in Iasi (sub-unit 3),
-- 5 on a reception not operated yet, 100 in transit (warehouse kind 4) and 50 kept by value
-- (accounting type 2); 2 reserved by a customer order, 1 sold by the retail emulation, 1.5
-- still to issue from a delivery by value, 3 of extra stock; a supplier order of 10 due 20.03.
INSERT INTO nir (codnir, gest, datanir, operat, tipnir) VALUES
    (20, 2, '2024-02-15', 1, 1), (21, 5, '2024-02-16', 1, 1), (22, 1, '2024-03-02', 0, 1),
    (23, 3, '2024-02-17', 1, 1), (24, 1, '2024-02-18', 1, 1);
INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos,
                     pretinreg, codlocatie, dataachiz) VALUES
    (20, 20, 1001, 1, 6, 6, 12, 2, 12, 2, '2024-02-15'), (21, 21, 1001, 1, 8, 8, 11, 1, 11, NULL, NULL),
    (22, 22, 1001, 1, 5, 5, 13, 0, 13, NULL, NULL), (23, 23, 1001, 1, 100, 100, 10, 0, 10, NULL, NULL),
    (24, 24, 1001, 2, 50, 50, 10, 0, 10, NULL, NULL);
INSERT INTO nartobjsubunit (codobiect, subunitate, codgest, stocmin, stocmax) VALUES
    (1001, 2, NULL, 1, 50);
INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, partener, codlocatie, agent,
                     operat, subunitatea) VALUES
    (901, 18, 'CMD', '7', '2024-03-05', 202, 20, 2, 1, 2),
    (902, 8, 'CF', '3', '2024-03-01', 201, NULL, NULL, 1, 2);
INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, termen) VALUES
    (9011, 901, 1001, 2, 2, '2024-03-10'), (9021, 902, 1001, 10, 10, '2024-03-20');
INSERT INTO rezervats (codrezervat, codnirstoc, codcomanda1, rest) VALUES (10, 20, 9011, 2);
INSERT INTO emulare (codemulare, codcasamarcat, nrbon, databon) VALUES (50, 1, 1, '2024-03-03');
INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, cant) VALUES
    (501, 50, 1001, 2, 1, 1);
INSERT INTO livr1 (codlivr1, codobiect, cant, restiesval) VALUES (60, 1001, 3, 1.5);
INSERT INTO livrval (codlivrval, codlivr1, gest, codioart) VALUES (60, 60, 1, 1);
INSERT INTO stocfake (codobiect, cant, pret) VALUES (1001, 3, 9.5);

-- Menus of lists: of program 0 (the main program's), of the main program (1), of the server
-- (13) and of program 5; the dashboards' menus of the main program, the server and program 20.
INSERT INTO qormadmin.menuliste (codmenu, caption, modul, menu, listid, ordine, dialog, prog, uni)
VALUES (1, 'Stocuri', 'STOC', 'Rapoarte', 10, 2, 0, 0, 0),
       (2, 'Vanzari', 'STOC', 'Rapoarte', 11, 1, 0, 1, 0),
       (3, 'Utilizatori', 'ADMIN', 'Rapoarte', 12, NULL, 0, 13, 0),
       (4, 'Productie', 'PROD', 'Rapoarte', 13, NULL, 0, 5, 0);
INSERT INTO menudash (codmenudash, caption, modul, menu, prog, uni) VALUES
    (7, 'Panou vanzari', 'STOC', 'Panouri', 1, 0), (8, 'Panou server', 'ADMIN', 'Panouri', 13, 1),
    (9, 'Panou flota', 'FLOTA', 'Panouri', 20, 0);
