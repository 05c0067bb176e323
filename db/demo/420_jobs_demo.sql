-- Demo list jobs and alerts of the demo company: a daily schedule; job 1 with two lines
-- over the first lists of the catalogue (partners 65 exported as CSV and mailed, contacts 66
-- only generated); a list alert over the demo sales (one mail per group address, one SMS per
-- row, tasks and messages for ana) with the layout of its export; an action alert that counts
-- the demo sales into a table; the document templates of the company; the settings of exports
-- and SMS (the providers' keys left empty). Jobs and alerts run for the user raportor, whose
-- mail settings are on the company's server.
SET search_path TO firma1, qormadmin, public;

INSERT INTO machete (codmacheta, prefix, numepresc, numeext) VALUES
    (1, 'FACT', 'Factura', 'Factura fiscala'),
    (2, 'AVIZ', 'Aviz', 'Aviz de insotire a marfii');

INSERT INTO orar (codorar, denumire, obs, repetare, interval, data_start, data_fin, ora, min,
                  explicatii, expirat) VALUES
    (1, 'ZILNIC_0600', 'Zilnic la 6:00', 1, 1, DATE '2024-01-01', DATE '2099-12-31', 6, 0,
     'In fiecare zi la ora 06:00', 0);
SELECT setval('seq_orar_codorar', 100);

INSERT INTO jobliste (codjob, denumire, userid, codorar, tipjob, subunitatea, blocat, activ,
                      newdepo, webserver) VALUES
    (1, 'Raport zilnic parteneri', 420, 1, 0, NULL, 0, 1, 'True', '1');
INSERT INTO jobliste1 (codjob1, codjob, listaid, listaver, tipinterval, datalinie, printare,
                       codactiune, fisier_export, export, obs, activ, areconfig, optiune, tabla,
                       email, nrcopii, oralinie, den_lista) VALUES
    (1, 1, 65, 0, 5, DATE '2024-02-01', 0, 65, 'Raport_<AALLZZ>.csv', 1, 'Parteneri', 1, 1, 1,
     'V_PARTENERI_ZILNIC', 'office@firma-demo.ro', 1, '06:00', 'Parteneri'),
    (2, 1, 66, 0, 5, DATE '2024-02-01', 0, 66, NULL, 0, 'Persoane de contact', 1, 1, 1, NULL,
     NULL, 1, '06:00', 'Persoane de contact');
SELECT setval('seq_jobliste_codjob', 100);
SELECT setval('seq_jobliste1_codjob1', 100);

INSERT INTO alerte (codalerta, denumire, obs, activ, sql, codorar, userid, subunitatea,
                    tipalerta, codintern, webserver, tipexport, titluxls, customsubject,
                    custommessage, customfooter, sqlcusms, codfirma) VALUES
    (1, 'VANZARI_GRUPE', 'Vanzari pe grupe', 1,
     'SELECT den AS partener, grupa, val AS valoare, d AS data,
       lower(grupa) || ''@firma-demo.ro'' AS mailto,
       CASE grupa WHEN ''CLIENTI'' THEN ''0740000001'' ELSE ''0740000002'' END AS smsto,
       ''Vanzare '' || den || '': '' || val AS rezultat
  FROM lista_demo ORDER BY d', 1, 420, 1, 0, 'PKG_ALERTE.DO_ALERTA', 1, 1,
     'Vanzari <&GRUPA> <UNIC>', 'Vanzari %LUNA% %ANUL%',
     'Buna ziua,|Vanzarile grupei <&GRUPA>:', 'Raport generat la %SYSDATE% %ORA:MIN%', 1, 1),
    (2, 'NUMARA_VANZARI', 'Numara vanzarile', 1,
     'INSERT INTO alerte_numarare (nr) SELECT count(*) FROM lista_demo', 1, 420, 1, 1,
     'PKG_ALERTE.DO_ALERTA', 1, 1, NULL, NULL, 'v_nr integer := 0;', '%SQL%;', 0, 1);
INSERT INTO alerte0 (codalerta, userid, username, task, mess, email, recipient, sms, tel) VALUES
    (1, 1, 'admin', 0, 0, 1, 'admin@firma-demo.ro', 1, '0740000009'),
    (1, 2, 'ana', 1, 1, 0, 'ana@firma-demo.ro', 0, NULL);
SELECT setval('seq_alerte_codalerta', 100);

-- What the action alert writes.
CREATE TABLE alerte_numarare (
    nr        bigint,
    datarul   timestamp NOT NULL DEFAULT current_timestamp
);

-- The layout of the export of alert 1 (list -1, the company's code, version 1): partner, group,
-- value and date as the list's own columns.
INSERT INTO qormadmin.listcols (codlistcols, listid, listver, fieldnr, visible, styles,
    fieldname, total, separator, alignment, decimalplaces, width, numericfield, calculata,
    usercolumn, display, fieldsize, fieldtype) VALUES
    (nextval('qormadmin.seq_listcols_codlistcols'), -1, 1, 0, 'T', 0, 'A_PARTENER', 'F', 'F',
     0, 0, 200, 'F', 'F', 1, 'Partener', 200, 0),
    (nextval('qormadmin.seq_listcols_codlistcols'), -1, 1, 1, 'T', 0, 'A_GRUPA', 'F', 'F',
     0, 0, 120, 'F', 'F', 1, 'Grupa', 30, 0),
    (nextval('qormadmin.seq_listcols_codlistcols'), -1, 1, 2, 'T', 0, 'A_VALOARE', 'T', 'T',
     1, 2, 100, 'T', 'F', 1, 'Valoare', 0, 1),
    (nextval('qormadmin.seq_listcols_codlistcols'), -1, 1, 3, 'T', 0, 'A_DATA', 'F', 'F',
     0, 0, 90, 'F', 'F', 1, 'Data', 0, 2);

-- The user the demo jobs and alerts run for (raportor, code 420): inactive, so that nobody logs
-- on with it, in a group of its own with the right on the lists of the base set.
INSERT INTO qormadmin.grupuser (codgrupuser, dengrupuser) VALUES (420, 'RAPOARTE');
INSERT INTO qormadmin.utilizator (codutilizator, username, nume, codgruputilizator, codfirmadef,
    codsetdef, inactiv, email) VALUES
    (420, 'raportor', 'Rapoarte automate', 420, 1, 1, 1, 'rapoarte@firma-demo.ro');
INSERT INTO qormadmin.restrictuser (coduser, codfirma, codsubunit) VALUES (420, 1, 1);
INSERT INTO qormadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES
    (420, 300, 'ACCESLISTESETBAZA', 1);

-- Settings of list exports and of the SMS providers.
INSERT INTO const1 (codconst1, codcateg, simbol, denumire, tip) VALUES
    (4201, 1, 'SeparatorExportListe', 'Separator export liste', 0),
    (4202, 1, 'ExportHeaderFooter', 'Export cu antet si subsol', 0),
    (4203, 1, 'ProviderSMS', 'Furnizor SMS (1 Orange, 2 Advert, 3 Notifica)', 0),
    (4204, 1, 'OrangeAuthKey', 'Cheie Orange SMS', 73),
    (4205, 1, 'OrangeUserName', 'Utilizator Orange SMS', 0),
    (4206, 1, 'AdvertAuthKey', 'Cheie Advert SMS', 73),
    (4207, 1, 'NotificaAuthKey', 'Cheie Notifica SMS', 73),
    (4208, 1, 'NotificaAPISecret', 'Secret Notifica SMS', 73);
INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart)
SELECT codconst1, codconst1, 0, 2024, 1 FROM const1 WHERE codconst1 BETWEEN 4201 AND 4208;
INSERT INTO constval (codconstluna, valoare) VALUES
    (4201, ';'), (4202, '0'), (4203, '0'), (4204, ''), (4205, ''), (4206, ''), (4207, ''),
    (4208, '');

INSERT INTO qormadmin.usermail (userid, codservmail, codfirma, username, password, fromaddress,
                                semnatura, authtype, usetls) VALUES
    (420, 1, 1, 'rapoarte@firma-demo.ro', 'parola-demo', 'rapoarte@firma-demo.ro',
     '<p>Rapoarte automate</p>', 1, 1);
