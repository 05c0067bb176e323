-- The demo company's users, rights, constants and work months. Users: admin (every right),
-- ana (operator: limited rights, dedicated to sub-unit 2), qoxsrv (reserved for the server
-- programs), ion (inactive). Months: January 2024 (closed) and February 2024 (current).
-- Constants: TipPMP changes value in February; the "U" category holds per-user values.
INSERT INTO qormadmin.grupuser (codgrupuser, dengrupuser) VALUES
    (1, 'ADMINISTRATORI'), (2, 'OPERATORI');
INSERT INTO qormadmin.setliste (codset, denumire) VALUES (1, 'Set General'), (2, 'Set Vanzari');

INSERT INTO qormadmin.utilizator (codutilizator, username, nume, codgruputilizator, codfirmadef,
    codsetdef, inactiv, mid, lasterr, forced, forceluna, nosqlmsg, email, zile_valab_pass,
    data_parola, forcenewpass) VALUES
    (1, 'admin', 'Administrator', 1, 1, 1, 0, NULL, 0, 0, 0, 0, 'admin@firma-demo.ro', 0, NULL, 0),
    (2, 'ana', 'Ana Popescu', 2, 1, 2, 0, NULL, 0, 0, 0, 0, 'ana@firma-demo.ro', 30,
     current_date - 25, 0),
    (3, 'qoxsrv', 'Server', 1, 1, 1, 0, 11, 0, 0, 0, 0, NULL, 0, NULL, 0),
    (4, 'ion', 'Ion Ionescu', 2, 1, 1, 1, NULL, 0, 0, 0, 0, NULL, 0, NULL, 0);

INSERT INTO qormadmin.restrictuser (coduser, codfirma, codsubunit) VALUES
    (1, 1, 1), (2, 1, 2), (3, 1, 1);
INSERT INTO qormadmin.restrictcod (coduser, codfirma, kind, cod) VALUES (2, 1, 'S', 2);

INSERT INTO qormadmin.functie (codfunctie, prot, denfunctie, ordine, modul, tipfunctie) VALUES
    (1, 'Articole', 'Nomenclator articole', 1, 'NOM', 0),
    (2, 'Persoane GDPR', 'Date personale GDPR', 2, 'NOM', 0),
    (3, 'Arhivare', 'Arhivare documente', 3, 'DOC', 0),
    (4, 'Blind', 'Inventar orb', 4, 'STOC', 0),
    (5, 'Data start', 'Modificare data start', 5, 'ADM', 0),
    (6, 'Luna blocata', 'Acces la luna blocata', 6, 'ADM', 0);
INSERT INTO qormadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES
    (1, 1, 'ARTICOLE', 2147483647), (1, 2, 'PERSGDPR', 2147483647),
    (1, 3, 'ARHIHADOC', 2147483647), (1, 6, 'AccesLaLunaBlocata', 1),
    (2, 1, 'ARTICOLE', 5), (2, 2, 'PERSGDPR', 0), (2, 3, 'ARHIHADOC', 1), (2, 4, 'BLIND', 3);

SET search_path TO firma1, qormadmin, public;

INSERT INTO luni (an, luna, inchisa) VALUES (2024, 1, 1), (2024, 2, 0);
INSERT INTO jurnalshort (taguri) VALUES (',3,12,');

INSERT INTO categconst (codcateg, denumire, tip) VALUES
    (1, 'Generale', 'G'), (2, 'Utilizator', 'U');
INSERT INTO const1 (codconst1, codcateg, simbol, denumire, tip) VALUES
    (1, 1, 'TipPMP', 'Tip pret mediu ponderat', 0),
    (2, 1, 'BlocajIesiri', 'Blocaj iesiri', 0),
    (3, 1, 'HOLDING', 'Firma holding', 0),
    (4, 1, 'LogareDateFirma', 'Afisare date firma la logare', 0),
    (5, 1, 'ClasaVenit', 'Clasa conturi de venit', 0),
    (6, 1, 'ClasaChelt', 'Clasa conturi de cheltuieli', 0),
    (7, 1, 'ClasaAfaraBil', 'Clasa conturi in afara bilantului', 0),
    (8, 1, 'KeepAlive', 'Interval keep alive (minute)', 0),
    (9, 1, 'ZecimaleCalc', 'Zecimale calcul', 0),
    (10, 1, 'ProcTVAMax', 'Cota TVA maxima', 0),
    (11, 1, 'ProcTVAMed', 'Cota TVA medie', 0),
    (12, 1, 'ProcTVAMin', 'Cota TVA minima', 0),
    (13, 1, 'CondDelimiter', 'Delimitator conditii', 0),
    (14, 1, 'CerePret', 'Cere pret', 0),
    (15, 1, 'CotaTVA', 'Cota TVA implicita', 0),
    (16, 1, 'TaskFirma', 'Taskuri pe firma', 0),
    (17, 1, 'NormaLucru', 'Ore pe zi', 0),
    (18, 2, 'ImprimantaUser', 'Imprimanta utilizatorului', 0),
    (19, 1, 'BancaImplicita', 'Banca implicita', 0),
    (20, 1, 'PrelComInchise', 'Preluare comenzi inchise', 0),
    (21, 1, 'PrelComInchiseLuni', 'Luni preluare comenzi inchise', 0),
    (22, 1, 'SitValuta', 'Situatii in valuta', 0),
    (23, 1, 'MonedaSitV', 'Moneda situatiilor in valuta', 0),
    (24, 1, 'BancaSitV', 'Banca cursului situatiilor in valuta', 0),
    (25, 1, 'TipListare', 'Tip listare', 0),
    (26, 1, 'CaleListeLocale', 'Cale liste locale', 0),
    (27, 1, 'CaleListeComune', 'Cale liste comune', 0);
INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart) VALUES
    (1, 1, 0, 2024, 1), (2, 1, 0, 2024, 2), (3, 2, 0, 2024, 1), (4, 3, 0, 2024, 1),
    (5, 4, 0, 2024, 1), (6, 5, 0, 2024, 1), (7, 6, 0, 2024, 1), (8, 7, 0, 2024, 1),
    (9, 8, 0, 2024, 1), (10, 9, 0, 2024, 1), (11, 10, 0, 2024, 1), (12, 11, 0, 2024, 1),
    (13, 12, 0, 2024, 1), (14, 13, 0, 2024, 1), (15, 14, 0, 2024, 1), (16, 15, 0, 2024, 1),
    (17, 16, 0, 2024, 1), (18, 17, 0, 2024, 1), (19, 18, 1, 2024, 1), (20, 18, 2, 2024, 1),
    (21, 19, 0, 2024, 1), (22, 20, 0, 2024, 1), (23, 21, 0, 2024, 1), (24, 22, 0, 2024, 1),
    (25, 23, 0, 2024, 1), (26, 24, 0, 2024, 1), (27, 25, 0, 2024, 1), (28, 26, 0, 2024, 1),
    (29, 27, 0, 2024, 1);
INSERT INTO constval (codconstluna, valoare) VALUES
    (1, '1'), (2, '2'), (3, '0'), (4, '0'), (5, '2'), (6, '7'), (7, '6'), (8, '8'),
    (9, '2'), (10, '2'), (11, '19'), (12, '9'), (13, '5'), (14, '3'), (15, ''),
    (16, '19,5'), (17, '0'), (18, '0'), (19, 'HP-ADMIN'), (20, 'EPSON-ANA'), (21, '1'),
    (22, '3'), (23, '4'), (24, '0'), (25, '2'), (26, '1'), (27, '1'), (28, 'Liste'),
    (29, 'ListeComune');

-- Account constants, the chart of accounts and the month configuration read by the constants
-- object: fixed-asset accounts 213x, materials 302, products 345; income class 7, expense 6,
-- off-balance 8.
INSERT INTO const1 (codconst1, codcateg, simbol, denumire, tip) VALUES
    (28, 1, 'CMIFIX', 'Conturi mijloace fixe', 0),
    (29, 1, 'CMATERIALE', 'Conturi materiale', 0),
    (30, 1, 'CPRODUSEANIMALE', 'Conturi produse', 0),
    (31, 1, 'ARTFARADISCMONETAR', 'Articole fara discount monetar', 0),
    (32, 1, 'TipButonCC', 'Completare centre de cost', 0),
    (33, 1, 'ProRata', 'Pro rata TVA', 0),
    (34, 1, 'ExclusivGMaster', 'Doar gestiunea master', 0),
    (35, 1, 'EFACT_SERIALNUMBER', 'Serie certificat eFactura', 0);
INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart) VALUES
    (30, 28, 0, 2024, 1), (31, 29, 0, 2024, 1), (32, 30, 0, 2024, 1), (33, 31, 0, 2024, 1),
    (34, 32, 0, 2024, 1), (35, 33, 0, 2024, 1), (36, 34, 0, 2024, 1), (37, 35, 0, 2024, 1);
INSERT INTO constval (codconstluna, valoare) VALUES
    (30, '2131'), (30, '214'), (31, '302'), (32, '345'), (33, '1002'), (33, '1003'), (34, '2'),
    (35, '75'), (36, '0'), (37, 'SER-DEMO-1');

INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES
    (2131, '2131', 'Echipamente', 0), (213101, '213101', 'Echipamente birou', 0),
    (214, '214', 'Mobilier', 0), (302, '302', 'Materiale consumabile', 0),
    (3021, '3021', 'Materiale auxiliare', 0), (345, '345', 'Produse finite', 0),
    (4112, '4112', 'Clienti incerti', 0), (411201, '411201', 'Clienti incerti interni', 0),
    (607, '607', 'Cheltuieli cu marfurile', 0), (707, '707', 'Venituri din marfuri', 1),
    (8035, '8035', 'Stocuri in custodie', 0);
INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, simbol, codcentru) VALUES
    (101, 2131, 2024, 1, '2131', NULL), (102, 213101, 2024, 1, '213101', NULL),
    (103, 214, 2024, 1, '214', NULL), (104, 302, 2024, 1, '302', NULL),
    (105, 3021, 2024, 1, '3021', NULL), (106, 345, 2024, 1, '345', NULL),
    (107, 4112, 2024, 1, '4112', NULL), (108, 411201, 2024, 1, '411201', NULL),
    (109, 607, 2024, 1, '607', 5), (110, 707, 2024, 1, '707', NULL),
    (111, 8035, 2024, 1, '8035', NULL),
    (112, 345, 2024, 3, '345', NULL);   -- a later record: from March on

INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES (50, 'Materiale 302', 50);
INSERT INTO ioart1 (codioart1, codioart, contioart, anstart, lunastart, contvenit, cont,
                    cudescarcare, cuadaos, tiptvaneex, sufixtvaneex, mg, pustandard) VALUES
    (50, 50, 302, 2024, 1, 707, '302', 1, 0, 2, 'X', 1, 1);

INSERT INTO ntaxe (codtaxa, den_taxa, tippart) VALUES (1, 'ACCIZA', 0), (2, 'TAXA MEDIU', 1);
INSERT INTO ntaxe1 (codntaxe1, codtaxa, cont02, cont03, procent, anstart, lunastart) VALUES
    (1, 1, 446, 635, 10, 2024, 1), (2, 2, 447, 636, 2, 2024, 1);
INSERT INTO iofilial (codiofilial, denumire) VALUES (1, 'FILIALE');
INSERT INTO iofilial1 (codiofilial1, codiofilial, cont02, cont03, anstart, lunastart) VALUES
    (1, 1, 481, 482, 2024, 1);
INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, codiofilial, codtva,
                       isfirma, tvalaincasare, prelcantbcar, autotaxare) VALUES
    (50, 1, 2024, 1, 1, 1, 1, 1, 3, 2);
INSERT INTO ngest1 (codgest1, codgest, anstart, lunastart, cheltuieli, venituri) VALUES
    (1, 1, 2024, 1, 607, 707);

-- Exchange rates of EUR at the demo bank.
INSERT INTO nmonede1 (codmoneda, codbanca, data, valoare) VALUES
    (2, 1, DATE '2024-01-15', 4.97), (2, 1, DATE '2024-02-15', 4.98);

INSERT INTO centrecost (codcentru, denumire, tipchelt, tipaloc) VALUES
    (5, 'PRODUCTIE', 1, 0), (6, 'ADMINISTRATIE', 2, 0), (7, 'DEPOZIT', 1, 0);
INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (1, 2, 607), (2, 2, NULL);
INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, codformatie, procent, codcentru)
VALUES (1, 1, 0, 3, 1, 6), (2, 1, 10, 0, 1, 7), (3, 2, 11, 0, 1, 0), (4, 2, 11, 0, 2, 5),
    (5, 1, 11, 0, 1, 0);

-- Non-working days of February 2024.
INSERT INTO zineluc (codzineluc, an, luna) VALUES (1, 2024, 2);
INSERT INTO zineluc1 (data, codzineluc, zi) VALUES
    (DATE '2024-02-10', 1, 10), (DATE '2024-02-11', 1, 11), (DATE '2024-02-17', 1, 17);

-- Bank accounts for documents: commercial accounts for every sub-unit (mark 1) or for one
-- (mark 2), a public-institution account, a closed account.
INSERT INTO nbankcont (codbankcont, codbank, nrcont, den_cont, implicitef, institpublice, ordine,
                       datainkis) VALUES
    (3, 2, 'RO03BANK0000000000000003', 'Cont lei 3', 1, 0, 3, NULL),
    (4, 2, 'RO04BANK0000000000000004', 'Cont lei 4', 2, 0, 1, NULL),
    (5, 2, 'RO05BANK0000000000000005', 'Cont trezorerie', 0, 1, 2, NULL),
    (6, 2, 'RO06BANK0000000000000006', 'Cont inchis', 1, 0, 4, DATE '2020-01-01');
UPDATE nbankcont SET subunitatea = 2 WHERE codbankcont IN (3, 4, 5, 6);

-- The virtual-office token of the demo certificate, valid for ten more days.
INSERT INTO qormadmin.efcr (field1, field4, field5, field6) VALUES
    ('SER-DEMO-1', current_date + 10,
     encode(convert_to('QOX-AT:token-demo-jwt', 'UTF8'), 'base64'),
     encode(convert_to('QOX-RT:refresh-demo', 'UTF8'), 'base64'));

-- Mail servers, contacts and retail posts.
INSERT INTO qormadmin.servmail (codservmail, denumire, servermail, portmail, domeniumail) VALUES
    (1, 'MAIL FIRMA', 'smtp.firma-demo.ro', 587, 'firma-demo.ro'),
    (2, 'MAIL BACKUP', 'smtp2.firma-demo.ro', 465, 'firma-demo.ro');
UPDATE qormadmin.firma SET codserver = 1 WHERE codfirma = 1;
INSERT INTO nperscontact (codpersc, codpart, nume, prenume, email, telefon) VALUES
    (1, 100, 'POP', 'ANA', 'ana.pop@reprezentant.ro', '0740,111'),
    (2, 100, 'RUS', 'DAN', NULL, NULL);
INSERT INTO postretail (cod, id, numefirma) VALUES (1, 'P01', 'MAGAZIN 1'), (2, 'P02', 'MAGAZIN 2');
INSERT INTO const1 (codconst1, codcateg, simbol, denumire, tip) VALUES
    (38, 1, 'LunaStartAnContab', 'Luna de start a anului contabil', 0),
    (36, 1, 'POSTRETINFOSOC', 'Post retail pentru informatii stoc', 0),
    (37, 2, 'POSTRETINFOSOCUSR', 'Post retail al utilizatorului', 0);
INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart) VALUES
    (38, 36, 0, 2024, 1), (39, 37, 1, 2024, 1), (40, 38, 0, 2024, 1);
INSERT INTO constval (codconstluna, valoare) VALUES (38, '2'), (39, '1'), (40, '1');
