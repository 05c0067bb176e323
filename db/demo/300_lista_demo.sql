-- Sales of the demo company for the demo list of the list engine.
SET search_path TO firma1, qormadmin, public;

INSERT INTO lista_demo (den, grupa, val, d) VALUES
    ('ALFA SRL', 'CLIENTI', 1250.50, DATE '2024-03-01'),
    ('BETA SA', 'CLIENTI', 830.00, DATE '2024-03-04'),
    ('GAMMA & FIU', 'DISTRIBUITORI', 2400.75, DATE '2024-03-05'),
    ('DELTA <IMPEX>', 'DISTRIBUITORI', 0, DATE '2024-03-07'),
    ('EPSILON, "NORD"', 'CLIENTI', 99.99, DATE '2024-03-11');

-- The group of the lists' operators (LISTARI, code 300) with the right on the lists of the base set
-- and on the demo lists. No demo user belongs to it (the session's demo users keep their rights);
-- the lists' database tests add one in their own database.
INSERT INTO qormadmin.grupuser (codgrupuser, dengrupuser) VALUES (300, 'LISTARI');
INSERT INTO qormadmin.functie (codfunctie, prot, denfunctie, ordine, modul, tipfunctie) VALUES
    (300, 'Liste set de baza', 'Acces la listele setului de baza', 300, '@', 0),
    (301, 'Lista demo', 'Lista demo vanzari', 301, '@', 0),
    (302, 'Lista demo ingusta', 'Lista demo cu coloana ingusta', 302, '@', 0);
INSERT INTO qormadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES
    (300, 300, 'ACCESLISTESETBAZA', 1), (300, 301, 'LISTE_9001', 63),
    (300, 302, 'LISTE_9002', 63);
