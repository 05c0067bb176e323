-- The demo company of ./run.sh and of the tests.
INSERT INTO qormadmin.firma (codfirma, skema, denumire) VALUES (1, 'firma1', 'FIRMA DEMO SRL');
INSERT INTO qormadmin.qo_setari (cheie, valoare) VALUES ('SECURIZARE_ROLURI', '0');
