BEGIN
  COMMIT;
  GOTO sfarsit;
END;
/
