-- The base versions (LISTVER 0, base set) of the first lists of the list catalogue with their
-- names and list procedures, which GetListStoredProc reads when a job line or a menu opens a
-- list by its id. Callers: the job windows, the menus of lists, the list catalogue's tests.
SET search_path TO qormadmin, public;

INSERT INTO lists (codlists, listid, listver, codset, ordine, name, storedprocname)
SELECT nextval('seq_lists_codlists'), v.listid, 0, 0, v.listid, v.name, v.proc
  FROM (VALUES (8, 'Parteneri', 'PKG_LIST_BASE_NOMPART.PROCESSLIST'),
               (48, 'Stoc critic', 'PKG_LIST_BASE_STOCCRITIC.PROCESSLIST'),
               (65, 'Sedii parteneri', 'PKG_LIST_BASE_SEDIIPART.PROCESSLIST'),
               (66, 'Persoane de legatura', 'PKG_LIST_BASE_PERSCONTACT.PROCESSLIST'),
               (114, 'Articole', 'PKG_LIST_BASE_NART.PROCESSLIST'),
               (196, 'Raport vanzari valorice', 'PKG_LIST_BASE_VANZARIDISCOUNT.PROCESSLIST'))
       AS v(listid, name, proc);
