CREATE TABLE CLIENTI (COD numeric, NUME varchar);
INSERT INTO CLIENTI VALUES (1, 'Ana'), (2, 'Ion'), (2, 'Ionel');
