-- The level of an item class in the class tree (1 at the top), which the lists that declare one
-- column per class level read as the tree's depth.
ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS nivel integer NOT NULL DEFAULT 1;
