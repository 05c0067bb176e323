-- The demo company of ./run.sh and of the tests, with the identity the readers of a connection
-- load (postal code 1234, a Bucharest address in sector 3, share capital 1234.50).
INSERT INTO qormadmin.ntari (codtara, denumire, simbauto, statcomunitar) VALUES
    (1, 'ROMANIA', 'RO', 1), (2, 'REPUBLICA MOLDOVA', 'MD', 0);
INSERT INTO qormadmin.njudet (codjudet, denumire, simbauto) VALUES
    (1, 'BUCURESTI', 'B'), (2, 'CLUJ', 'CJ');
INSERT INTO qormadmin.nlocalit (codlocalit, den_localit, codjudet, codtara, siruta) VALUES
    (1, ' Bucuresti ', 1, 1, '179132'), (2, 'Cluj-Napoca', 2, 1, '54975');

INSERT INTO qormadmin.firma (codfirma, denfirma, skemafirma, email, numeadmin, prenumeadmin,
    codfiscal, nrj, sector, strada, nr1, nr2, bloc, scara, etaj, ap, codlocalit, capitals,
    telefon1, telefon2, fax, idfirma, version, isqoretail, codpostal, tipreprezentant,
    codreprezentant, adresaweb)
VALUES (1, 'FIRMA DEMO SRL', 'FIRMA1', 'office@firma-demo.ro', 'POPESCU', 'ION',
    'RO1234567', 'J40/123/2001', '3', 'Lalelelor', '10', NULL, 'A1', '2', '3', '14', 1, 1234.50,
    '021-1234567', '021-7654321', '021-1111111', 'FD01', '26.1', 0, '1234', 0, 0,
    'www.firma-demo.ro');

INSERT INTO qormadmin.qo_setari (cheie, valoare) VALUES ('SECURIZARE_ROLURI', '0');

SET search_path TO firma1, qormadmin, public;

INSERT INTO nbank (codbank, denumire, codswift) VALUES
    (1, 'BANCA DEMO', 'BDEMROBU'), (2, 'TREZORERIA SECTOR 3', 'TREZROBU');
INSERT INTO nbankcont (codbankcont, codbank, nrcont) VALUES
    (1, 1, 'RO49AAAA1B31007593840000'), (2, 2, 'RO12TREZ7035069XXX000000');
INSERT INTO nsubunit (codsubunit, den_subunit, numepresc, cif, regcom, codbankcont,
    codbankconttrez, efact) VALUES
    (1, 'FIRMA DEMO SRL', 'SEDIU', 'RO1234567', 'J40/123/2001', 1, 2, 0),
    (2, 'FIRMA DEMO SRL PUNCT CLUJ', 'CLUJ', 'RO7654321', 'J12/45/2010', 1, NULL, 1);
INSERT INTO npart (codpart, den_part, regcom) VALUES (100, 'REPREZENTANT FISCAL SRL', 'J12/9/2000');
INSERT INTO npartcodfisc (codpart, codfiscal, principal) VALUES (100, 'RO999', 1);
INSERT INTO nagenda (codagenda, codpart, codsubunit, email, gln, sector, strada, nr1, nr2,
    bloc, scara, etaj, apart, codlocalit, telefon, sediusocial, codpostal) VALUES
    (1, NULL, 2, 'cluj@firma-demo.ro', '5940000000001', NULL, 'Memorandumului', 28, NULL,
     NULL, NULL, NULL, NULL, 2, '0264-123456', 0, '400114'),
    (2, 100, NULL, 'fiscal@reprezentant.ro', NULL, NULL, 'Horea', 5, NULL, NULL, NULL, NULL,
     NULL, 2, NULL, 4, '400001');
