-- Sales of the demo company for the demo list of the list engine.
SET search_path TO firma1, qormadmin, public;

INSERT INTO lista_demo (den, grupa, val, d) VALUES
    ('ALFA SRL', 'CLIENTI', 1250.50, DATE '2024-03-01'),
    ('BETA SA', 'CLIENTI', 830.00, DATE '2024-03-04'),
    ('GAMMA & FIU', 'DISTRIBUITORI', 2400.75, DATE '2024-03-05'),
    ('DELTA <IMPEX>', 'DISTRIBUITORI', 0, DATE '2024-03-07'),
    ('EPSILON, "NORD"', 'CLIENTI', 99.99, DATE '2024-03-11');
