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
    (21, 1, 'PrelComInchiseLuni', 'Luni preluare comenzi inchise', 0);
INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart) VALUES
    (1, 1, 0, 2024, 1), (2, 1, 0, 2024, 2), (3, 2, 0, 2024, 1), (4, 3, 0, 2024, 1),
    (5, 4, 0, 2024, 1), (6, 5, 0, 2024, 1), (7, 6, 0, 2024, 1), (8, 7, 0, 2024, 1),
    (9, 8, 0, 2024, 1), (10, 9, 0, 2024, 1), (11, 10, 0, 2024, 1), (12, 11, 0, 2024, 1),
    (13, 12, 0, 2024, 1), (14, 13, 0, 2024, 1), (15, 14, 0, 2024, 1), (16, 15, 0, 2024, 1),
    (17, 16, 0, 2024, 1), (18, 17, 0, 2024, 1), (19, 18, 1, 2024, 1), (20, 18, 2, 2024, 1),
    (21, 19, 0, 2024, 1), (22, 20, 0, 2024, 1), (23, 21, 0, 2024, 1);
INSERT INTO constval (codconstluna, valoare) VALUES
    (1, '1'), (2, '2'), (3, '0'), (4, '0'), (5, '2'), (6, '7'), (7, '6'), (8, '8'),
    (9, '2'), (10, '2'), (11, '19'), (12, '9'), (13, '5'), (14, '3'), (15, ''),
    (16, '19,5'), (17, '0'), (18, '0'), (19, 'HP-ADMIN'), (20, 'EPSON-ANA'), (21, '1'),
    (22, '3'), (23, '4');
