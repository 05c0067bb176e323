-- The job table of pgAgent, the PostgreSQL job scheduler that runs the alerts' database jobs
-- (ALERTE.JOBID): the alert views read whether a job is enabled. An installation with pgAgent
-- keeps its own schema; this one stands in where pgAgent is not installed.

CREATE SCHEMA IF NOT EXISTS pgagent;
CREATE TABLE IF NOT EXISTS pgagent.pga_job (
    jobid       serial PRIMARY KEY,
    jobname     text NOT NULL,
    jobenabled  boolean NOT NULL DEFAULT true
);
